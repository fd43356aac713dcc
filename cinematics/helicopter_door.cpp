/*
 * Starts a single slide and returns at once, so a caller must await the first handle before asking
 * for the second axis.
 */
#include "cinematics/helicopter_door.hpp"

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

platform::TweenHandle slideDoor(platform::Component& owner,
                                const platform::Ref<platform::SceneObject>& door, int axis,
                                float to) {
  if (!door)
    return {};
  return owner.tween().moveLocalAxis(*door, axis, to, kDoorSlideSeconds);
}

}  // namespace game
