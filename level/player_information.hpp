#pragma once
// One selectable player character of the gameplay scene and its on-screen controls.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

struct PlayerInformation {
  // Shown when it becomes the current player.
  platform::Ref<platform::SceneObject> playerObject;
  platform::Ref<platform::ControlGroup> playerControls;
};

}  // namespace game
