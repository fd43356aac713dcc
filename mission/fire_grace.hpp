#pragma once
// The enemies hold their fire while the player cannot fight back yet: until the player has had
// control for `graceSeconds`, and while the first mission's tutorial is explaining something.
// Control begins when the spawner's object is shown: the landing, and the story's hand-over, bring
// the heads-up display and the enemies in the same frame. Game time, so a pause stops the count.

#include <optional>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class Level1Tutorial;

class FireGrace : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> spawning;
  // The story mission's tutorial; none in the other missions.
  platform::Ref<Level1Tutorial> tutorial;
  float graceSeconds = 3.0f;

  // The enemies' fire is held this frame.
  bool holding() const { return holding_; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  bool holding_ = true;
  std::optional<double> controlSince_;
};

}  // namespace game
