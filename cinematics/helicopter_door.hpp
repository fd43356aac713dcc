#pragma once
// The helicopter door both openings slide before the jump: along x, then along z, half a second
// each, and then the screen fades for four seconds.

namespace game {

inline constexpr int kDoorFirstAxis = 0;  // x
inline constexpr float kDoorOpenX = 0.109f;
inline constexpr int kDoorSecondAxis = 2;  // z
inline constexpr float kDoorOpenZ = -2.001f;
inline constexpr double kDoorSlideSeconds = 0.5;
inline constexpr float kDoorFadeSeconds = 4.0f;

}  // namespace game
