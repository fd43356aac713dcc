/*
 * Describes a flash by its start and end in game time, so one look sent to the proxy covers the
 * whole flash with no update per frame.
 */
#include "platform/graphics/billboard.hpp"

#include <cmath>

#include "platform/engine/game_time.hpp"

namespace platform {

void Billboard::setColor(Color color) {
  color_ = color;
  lookChanged();
}

void Billboard::setSize(float metres) {
  size_ = std::isfinite(metres) && metres > 0.0f ? metres : 0.0f;
  lookChanged();
}

void Billboard::flash(double seconds) {
  // The negated test also turns away NaN.
  if (!isActiveAndEnabled() || !(seconds > 0.0))
    return;
  // A flash of 0.5 s at time 12.0 ends at 12.5; another at 12.25 moves the end to 12.75.
  shownFrom_ = time().time();
  shownUntil_ = shownFrom_ + seconds;
  lookChanged();
}

bool Billboard::shown() const {
  return isActiveAndEnabled() &&
         BillboardLook{color_, size_, shownFrom_, shownUntil_}.shownAt(time().time());
}

RenderLook Billboard::look() const {
  return BillboardLook{color_, size_, shownFrom_, shownUntil_};
}

void Billboard::lookChanged() {
  if (proxy_.isOpen())
    proxy_.update(look());
}

void Billboard::onEnable() {
  proxy_.open(*this, look());
}

void Billboard::onDisable() {
  // A flash does not wait for the object to come back.
  shownUntil_ = shownFrom_;
  proxy_.close();
}

}  // namespace platform
