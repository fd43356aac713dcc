/*
 * Brings fog and snow values into range before they are stored.
 */
#include "platform/graphics/atmosphere.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float distanceOrZero(float d) {
  return std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
}
}  // namespace

void Atmosphere::setFog(Color colour, float start, float end) {
  fogColor_ = colour;
  fogStart_ = distanceOrZero(start);
  // An infinite end becomes 0, which is never beyond the start, so hasFog() then gives false.
  fogEnd_ = distanceOrZero(end);
}

void Atmosphere::setSnowfall(float amount) {
  snowfall_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace platform
