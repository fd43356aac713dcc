#pragma once
// Two small pieces the story mission needs from the scene: the agents' walk while their animator
// says they walk (what a walk clip's root motion does), and the hand-over from the cutscene to
// the fight, which keeps the enemies and the heads-up display away until the tutorial appears.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace scenes {

class RootMotionWalk : public platform::Component {
 public:
  float speed = 1.2f;  // metres per second

 protected:
  void onPhysicsStep() override;
};

class StoryHandOver : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> tutorial;
  platform::Ref<platform::SceneObject> spawning;
  platform::Ref<platform::SceneObject> hud;  // with a control group

  bool handedOver() const { return handedOver_; }
  // Hands over now if the tutorial shows (a skipped cutscene shows it at once); otherwise, or a
  // second time, nothing.
  void handOverIfTutorial();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void setHud(float alpha);
  bool handedOver_ = false;
};

}  // namespace scenes
