#include "scenes/common/press_scale.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/control_button.hpp"
#include "platform/ui/ui_system.hpp"

namespace scenes {

void PressScale::onEnable() {
  startRoutine(pressing(), platform::Clock::Unscaled);
}

void PressScale::onDisable() {
  // Hidden while held, a button comes back at its size.
  object().setLocalScale(platform::Vec3(1.0f));
}

bool PressScale::held() {
  // Asked every frame for every button on show: the button is found once (and again only while
  // there is none), not by a search through the object's components each time.
  if (!button_) {
    platform::Button* found = object().getComponent<platform::Button>();
    if (found == nullptr)
      return false;
    button_ = platform::Ref<platform::Button>(found);
    control_ =
        platform::Ref<platform::ControlButton>(dynamic_cast<platform::ControlButton*>(found));
  }
  // A thumb control is held through the input, any other button through the widgets.
  if (const platform::ControlButton* control = control_.get())
    return engine().system<platform::Input>().held(control->control);
  return engine().system<platform::UiSystem>().heldDown() == button_.get();
}

platform::Routine PressScale::pressing() {
  const float down = engine().system<platform::UiSystem>().theme().pressScale;
  for (;;) {
    co_await platform::until([this] { return held(); });
    // Down while held, however briefly.
    const double pressed = time().unscaledTime();
    while (!easeStep(1.0f, down, pressed))
      co_await platform::nextFrame();
    co_await platform::until([this] { return !held(); });
    const double released = time().unscaledTime();
    while (!easeStep(down, 1.0f, released))
      co_await platform::nextFrame();
  }
}

bool PressScale::easeStep(float from, float to, double began) {
  const double length = std::max(engine().system<platform::UiSystem>().theme().pressSeconds, 1e-3f);
  const float t = static_cast<float>(std::min(1.0, (time().unscaledTime() - began) / length));
  const float s = from + (to - from) * t;
  object().setLocalScale(platform::Vec3(s, s, 1.0f));
  return t >= 1.0f;
}

}  // namespace scenes
