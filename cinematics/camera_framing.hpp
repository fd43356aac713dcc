#pragma once
// A framing of a cutscene camera: where it sits and how it is turned, both local to its parent.
// The directors glide their camera from one framing to the next.

#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/tweens.hpp"

namespace game {

// Every glide to a framing lasts a second, moving and turning together.
inline constexpr double kFramingSeconds = 1.0;

// Starts the two tweens, owned by `owner`, that carry `camera` to the local position `position`
// and the local Euler angles `angles` (degrees, turning the shortest way). Gives the rotation's.
platform::TweenHandle glideToFraming(platform::Component& owner, platform::SceneObject& camera,
                                     platform::Vec3 position, platform::Vec3 angles);

}  // namespace game
