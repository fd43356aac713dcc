#pragma once
// A player's start in one level. The point's parent is the level's container: a level that is
// not played loses it together with its content.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

struct PlayerSpawn {
  // Names the same player as the controller's `players` index.
  int playerIndex = 0;
  platform::Ref<platform::SceneObject> spawnPoint;
};

}  // namespace game
