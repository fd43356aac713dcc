#pragma once
// An on/off switch. It notifies with the new state, and only when the state really changes.

#include "platform/ui/notification.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  // Notifies when `on` differs from the current state.
  void setIsOn(bool on);
  // For code that restores a saved state and must not set off the handlers.
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  Notification<bool>& onValueChanged() { return onValueChanged_; }
  std::string_view boundOperation() const override { return onValueChanged_.firstOperation(); }

 protected:
  // A press flips it.
  void onPointerClick(Vec2 point) override;

 private:
  Notification<bool> onValueChanged_{*this};
  bool isOn_ = false;
};

}  // namespace platform
