#pragma once
// Turning an object to face a point: its forward axis points at the point and, as far as it can,
// its up axis stays with the world's up.

#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"

namespace game {

// A point on top of the object leaves it as it is; a point straight above or below pitches it
// up or down, keeping its heading.
void faceTowards(platform::SceneObject& object, platform::Vec3 point);

}  // namespace game
