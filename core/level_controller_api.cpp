/*
 * Looks the level controller up afresh on each call and caches nothing, so callers must check for
 * null.
 */
#include "core/level_controller_api.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

LevelControllerApi* LevelControllerApi::InScene(platform::Engine& engine) {
  platform::SceneObject* holder = engine.findWithTag(kGameControllerTag);
  return holder != nullptr ? holder->getComponent<LevelControllerApi>() : nullptr;
}

}  // namespace game
