#include "platform/engine/math.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace platform {

Quat quatFromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

float wrapDegrees(float a) {
  float w = std::fmod(a, 360.0f);
  if (w < 0.0f)
    w += 360.0f;
  // fmod of a tiny negative value can round to exactly 360.
  if (w >= 360.0f)
    w -= 360.0f;
  return w;
}

Vec3 eulerFromQuat(Quat q) {
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  glm::extractEulerAngleYXZ(m, yaw, pitch, roll);
  // Facing straight up or down, yaw and roll turn about the same axis and the library's split
  // between them is rounding noise: read the whole turn as yaw, so the angles are stable.
  // m[col][row]
  const float sinPitch = -m[2][1];
  if (std::abs(sinPitch) > 0.99999f) {
    pitch = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
          wrapDegrees(glm::degrees(roll))};
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
  const Vec3 d = target - current;
  const float len2 = glm::dot(d, d);
  if (len2 == 0.0f || (maxStep >= 0.0f && len2 <= maxStep * maxStep))
    return target;
  return current + d / std::sqrt(len2) * maxStep;
}

float distance(Vec3 a, Vec3 b) {
  return glm::length(a - b);
}

}  // namespace platform
