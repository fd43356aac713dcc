/*
 * Moves the curtain's opacity one step a frame, up while the animator's fade-in flag is set and
 * down otherwise, and applies it to the black image.
 */
#include "scenes/gameplay/fade_curtain.hpp"

#include <algorithm>

#include "cinematics/fader.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/ui/image.hpp"

namespace scenes {

void FadeCurtain::onUpdate() {
  const auto* animator = object().getComponent<platform::Animator>();
  if (animator == nullptr || !curtain)
    return;
  const bool covering = animator->getBool(game::kFadeInParameter);
  // Unscaled: a fade runs on while the game is paused.
  const float step =
      secondsToCover > 0.0f ? engine().time().unscaledDeltaTime() / secondsToCover : 1.0f;
  // At 0.5 s to cover, a 0.1 s frame moves it by 0.2. A duration of zero or less gives a full
  // step, an instant change.
  opacity_ = std::clamp(opacity_ + (covering ? step : -step), 0.0f, 1.0f);
  curtain->setColor({0.0f, 0.0f, 0.0f, opacity_});
  curtain->setShown(opacity_ > 0.0f);
}

}  // namespace scenes
