#pragma once
// The helicopter door both openings slide before the jump: along x, then along z, half a second
// each, and then the screen fades for four seconds.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/tweens.hpp"

namespace game {

inline constexpr int kDoorFirstAxis = 0;  // x
inline constexpr float kDoorOpenX = 0.109f;
inline constexpr int kDoorSecondAxis = 2;  // z
inline constexpr float kDoorOpenZ = -2.001f;
inline constexpr double kDoorSlideSeconds = 0.5;
inline constexpr float kDoorFadeSeconds = 4.0f;

// Slides `door` along one local axis to `to`, a tween owned by `owner`, for a routine to wait on.
// Without a door there is nothing to wait for: the handle has ended already (the missing door was
// reported when it was to be shown).
platform::TweenHandle slideDoor(platform::Component& owner,
                                const platform::Ref<platform::SceneObject>& door, int axis,
                                float to);

}  // namespace game
