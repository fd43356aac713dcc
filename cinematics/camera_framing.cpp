/*
 * Starts a move and a turn of equal length together, so a caller waiting on the returned rotation
 * handle waits out both.
 */
#include "cinematics/camera_framing.hpp"

#include "platform/engine/component.hpp"

namespace game {

platform::TweenHandle glideToFraming(platform::Component& owner, platform::SceneObject& camera,
                                     platform::Vec3 position, platform::Vec3 angles) {
  owner.tween().moveLocal(camera, position, kFramingSeconds);
  return owner.tween().rotateLocal(camera, angles, kFramingSeconds);
}

}  // namespace game
