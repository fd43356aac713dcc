#pragma once
// A button that gives under the thumb: while it is held it eases to the theme's press scale, and
// back when let go, on the unscaled clock, so it answers in a paused game too. One straight-line
// routine, owned by the component, runs while the button is shown.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_button.hpp"

namespace scenes {

class PressScale : public platform::Component {
 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool held();
  platform::Routine pressing();
  // The scale eased from `from` towards `to` after `elapsed` of the theme's press time; true
  // once there.
  bool easeStep(float from, float to, double began);

  platform::Ref<platform::Button> button_;
  platform::Ref<platform::ControlButton> control_;
};

}  // namespace scenes
