#pragma once
// The layouts and player start points of one mode.

#include <vector>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

struct Levels {
  // Entry L - 1 is level L's layout, inactive until that level is played.
  std::vector<platform::Ref<platform::SceneObject>> ModeLevels;
  // Four places the player may start at.
  std::vector<platform::Ref<platform::SceneObject>> SpawnPoint;
};

}  // namespace game
