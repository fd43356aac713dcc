#include "scenes/gameplay/story_pieces.hpp"

#include "cinematics/level1_cutscene_meet_point.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/ui/control_group.hpp"

namespace scenes {

void RootMotionWalk::onPhysicsStep() {
  const auto* animator = object().getComponent<platform::Animator>();
  if (animator == nullptr || !animator->getBool(game::kWalkParameter))
    return;
  const float step = speed * static_cast<float>(platform::GameTime::kPhysicsStep);
  object().setPosition(object().position() + object().forward() * step);
}

void StoryHandOver::onStart() {
  if (spawning)
    spawning->setActive(false);
  setHud(0.0f);
}

void StoryHandOver::onUpdate() {
  handOverIfTutorial();
}

void StoryHandOver::handOverIfTutorial() {
  if (handedOver_ || !tutorial || !tutorial->activeInHierarchy())
    return;
  handedOver_ = true;
  if (spawning)
    spawning->setActive(true);
  setHud(1.0f);
}

void StoryHandOver::setHud(float alpha) {
  if (auto* group = hud ? hud->getComponent<platform::ControlGroup>() : nullptr)
    group->setAlpha(alpha);
  else
    log().error("StoryHandOver.hud has no control group; the heads-up display stays as it is");
}

}  // namespace scenes
