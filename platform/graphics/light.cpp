/*
 * Stores a light's values and passes them to its render proxy as one LightLook. Each setter sends
 * the whole look again, even when the value is unchanged.
 */
#include "platform/graphics/light.hpp"

namespace platform {

namespace {
// Negative values, and anything that is not a number, count as 0.
float nonNegative(float v) {
  // A NaN fails the comparison, so it also ends up as 0.
  return v > 0.0f ? v : 0.0f;
}
}  // namespace

void Light::setKind(LightKind kind) {
  kind_ = kind;
  lookChanged();
}

void Light::setColor(Color color) {
  color_ = color;
  lookChanged();
}

void Light::setIntensity(float intensity) {
  intensity_ = nonNegative(intensity);
  lookChanged();
}

void Light::setRange(float range) {
  range_ = nonNegative(range);
  lookChanged();
}

void Light::setCastsShadows(bool on) {
  castsShadows_ = on;
  lookChanged();
}

RenderLook Light::look() const {
  return LightLook{kind_, color_, intensity_, range_, castsShadows_};
}

void Light::lookChanged() {
  // Changes made while the proxy is closed are only stored; onEnable opens it with the current
  // values.
  if (proxy_.isOpen())
    proxy_.update(look());
}

void Light::onEnable() {
  proxy_.open(*this, look());
}

void Light::onDisable() {
  proxy_.close();
}

}  // namespace platform
