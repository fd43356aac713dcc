#include "cinematics/ui_animation.hpp"

#include <cmath>

#include "cinematics/scene_steps.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/ui/button.hpp"

namespace game {

namespace {

constexpr float kSweepStart = 0.7f;
constexpr float kSweepStep = 0.1f;
constexpr double kSweepStepSeconds = 0.05;

}  // namespace

void UIAnimation::onStart() {
  if (EffectImage && (&*EffectImage == &object() || object().isChildOf(*EffectImage))) {
    effectHoldsThis_ = true;
    log().error("UIAnimation on '" + object().name() +
                "' is inside its own EffectImage; the shine is never hidden");
  }
  startRoutine(TimeDelay());
}

platform::Routine UIAnimation::TimeDelay() {
  for (;;) {
    offsetPlus = kSweepStart;
    if (button) {
      // Usable means a press would work now: its own flag, shown, and no group holding it.
      ButtonDisableCheck = button->isInteractable();
      if (EffectImage && !effectHoldsThis_)
        EffectImage->setActive(ButtonDisableCheck);
    }
    // Each sweep steps from 0.6 down past offsetMinus (14 steps from 0.7 to -0.7 in floats).
    do {
      co_await platform::seconds(kSweepStepSeconds);
      offsetPlus -= kSweepStep;
      if (ButtonDisableCheck && material)
        material->setTextureOffset(platform::Material::kMainTexture,
                                   platform::Vec2(offsetPlus, 0.0f));
    } while (offsetPlus >= offsetMinus);
    const double rest = std::isfinite(DelayTime) ? sceneSeconds(DelayTime) : 0.0;
    co_await platform::seconds(rest);
  }
}

}  // namespace game
