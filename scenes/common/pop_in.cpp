/*
 * Grows an object from the theme's starting scale to full size while a control group on it fades
 * in. Enabling the component starts the routine and play() restarts it from the beginning.
 */
#include "scenes/common/pop_in.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/ui_system.hpp"

namespace scenes {

namespace {
// Never quite clear, so a dialog is always there to see and to press from its first frame.
constexpr float kFirstAlpha = 0.35f;
}  // namespace

void PopIn::onCreate() {
  group_ = object().addComponent<platform::ControlGroup>();
}

void PopIn::onEnable() {
  play();
}

void PopIn::play() {
  if (!object().activeInHierarchy())
    return;
  // Ends a pop-in still under way, so two routines never write the scale and alpha together.
  stopAllRoutines();
  startRoutine(popping(), platform::Clock::Unscaled);
}

platform::Routine PopIn::popping() {
  const platform::UiTheme& theme = engine().system<platform::UiSystem>().theme();
  const double start = time().unscaledTime();
  // At least a millisecond, so a theme time of 0 does not divide by zero below.
  const double length = std::max(theme.popInSeconds, 1e-3f);
  for (;;) {
    const float t = static_cast<float>(std::min(1.0, (time().unscaledTime() - start) / length));
    const float eased = platform::applyEase(platform::Ease::OutBack, t);
    const float scale = theme.popInFrom + (1.0f - theme.popInFrom) * eased;
    object().setLocalScale(platform::Vec3(scale, scale, 1.0f));
    // The fade runs ahead of the scale: alpha is 0.35 at t = 0, 0.675 at t = 1/3 and full from t =
    // 2/3.
    if (group_)
      group_->setAlpha(kFirstAlpha + (1.0f - kFirstAlpha) * std::min(1.0f, t * 1.5f));
    if (t >= 1.0f)
      break;
    co_await platform::nextFrame();
  }
  object().setLocalScale(platform::Vec3(1.0f));
}

}  // namespace scenes
