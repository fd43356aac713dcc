#include "platform/graphics/light.hpp"

namespace platform {

namespace {
// Negative values, and anything that is not a number, count as 0.
float nonNegative(float v) {
  return v > 0.0f ? v : 0.0f;
}
}  // namespace

void Light::setIntensity(float intensity) {
  intensity_ = nonNegative(intensity);
}

void Light::setRange(float range) {
  range_ = nonNegative(range);
}

}  // namespace platform
