#pragma once
// Turns its object every frame to face a target, or the player while the player is detected and
// the player mechanic is on. The story cutscene's agents carry one.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class LookAt : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> Target;
  bool isPlayerDetect = false;
  bool usePlayerMech = false;
  platform::Ref<platform::SceneObject> Player;

 protected:
  void onUpdate() override;

 private:
  // One line per missing target, not one a frame.
  bool reported_ = false;
};

}  // namespace game
