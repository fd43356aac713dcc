#pragma once
// The level controller's sound objects; each plays when it is shown.

#include <vector>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

struct Sounds {
  platform::Ref<platform::SceneObject> levelComplete;
  platform::Ref<platform::SceneObject> levelFail;
  // Plays over the last 15 seconds of a countdown.
  platform::Ref<platform::SceneObject> countDown;
  // All hidden when the level ends.
  std::vector<platform::Ref<platform::SceneObject>> backgroundLoops;
};

}  // namespace game
