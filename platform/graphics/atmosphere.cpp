/*
 * Holds a scene's fog and snowfall values and passes them as one look to a render proxy that is
 * open only while the component is enabled. Setters called while it is closed just store their
 * values, which onEnable then sends.
 */
#include "platform/graphics/atmosphere.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// An infinite fog end becomes 0, which hasFog() reads as no fog.
float distanceOrZero(float d) {
  return std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
}
}  // namespace

void Atmosphere::setFog(Color colour, float start, float end) {
  fogColor_ = colour;
  fogStart_ = distanceOrZero(start);
  fogEnd_ = distanceOrZero(end);
  lookChanged();
}

void Atmosphere::clearFog() {
  fogStart_ = fogEnd_ = 0.0f;
  lookChanged();
}

void Atmosphere::setSnowfall(float amount) {
  snowfall_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  lookChanged();
}

RenderLook Atmosphere::look() const {
  return AirLook{fogColor_, fogStart_, fogEnd_, snowfall_};
}

void Atmosphere::lookChanged() {
  if (proxy_.isOpen())
    proxy_.update(look());
}

void Atmosphere::onEnable() {
  proxy_.open(*this, look());
}

void Atmosphere::onDisable() {
  proxy_.close();
}

}  // namespace platform
