#pragma once
// Vector and rotation helpers shared by the engine and the game.
// Axes: x right, y up, z forward. Euler angles are in degrees and apply as yaw (y), then
// pitch (x), then roll (z): rotation = Ry * Rx * Rz. Read back, each angle is in [0, 360).

// GLM's settings (GLM_FORCE_*, GLM_ENABLE_EXPERIMENTAL) are compile definitions of the engine
// target, the same in every file whatever it includes first.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kVecZero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVecOne{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 kVecRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline const Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

Quat quatFromEuler(Vec3 degrees);
// The Euler angles of `q`, each normalised to [0, 360).
Vec3 eulerFromQuat(Quat q);
// `a` wrapped into [0, 360).
float wrapDegrees(float a);

// Moves `current` toward `target` by at most `maxStep`, never overshooting.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep);
float distance(Vec3 a, Vec3 b);

}  // namespace platform
