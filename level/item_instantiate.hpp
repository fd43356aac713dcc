#pragma once
// One item of a level, already in the scene, moved to its point when the level starts.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

struct ItemInstantiate {
  platform::Ref<platform::SceneObject> itemObject;
  // The item takes this point's position and rotation.
  platform::Ref<platform::SceneObject> spawnPoint;
};

}  // namespace game
