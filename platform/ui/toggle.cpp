/*
 * Stores the new state before notifying, so handlers that read the toggle see it.
 */
#include "platform/ui/toggle.hpp"

namespace platform {

void Toggle::setIsOn(bool on) {
  if (on == isOn_)
    return;
  isOn_ = on;
  onValueChanged_.fire(*this, isOn_);
}

void Toggle::onPointerClick(Vec2 /*point*/) {
  setIsOn(!isOn_);
}

}  // namespace platform
