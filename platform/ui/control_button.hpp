#pragma once
// A thumb button of the play controls (FIRE, AIM, JUMP): while a finger, or the mouse, is down on
// it, the input button it names is held. The sources hold it themselves, between frames, as they
// hold a key (see TouchControls), so several are held at once beside the stick, and a press lasts
// exactly as long as the thumb stays down. It is drawn and checked like any button; a click
// through the widgets (the driver's tap) does nothing.

#include "platform/engine/math.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"

namespace platform {

class ControlButton : public Button {
 public:
  InputButton control = InputButton::Fire;

 protected:
  void onPointerClick(Vec2 /*point*/) override {}
};

// The interactable control button a press at `point` (canvas units) lands on, if any.
ControlButton* controlButtonAt(const UiSystem& ui, Vec2 point);

}  // namespace platform
