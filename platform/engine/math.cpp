#include "platform/engine/math.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

Quat quatFromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qy = glm::angleAxis(r.y, kVecUp);
  const Quat qx = glm::angleAxis(r.x, kVecRight);
  const Quat qz = glm::angleAxis(r.z, kVecForward);
  return glm::normalize(qy * qx * qz);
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
  q = glm::normalize(q);
  // Rotation matrix of Ry * Rx * Rz; its entries give the angles back.
  const Mat4 m = glm::mat4_cast(q);
  // m[col][row]
  const float sinPitch = -m[2][1];
  float pitch, yaw, roll;
  if (std::abs(sinPitch) > 0.99999f) {
    // Gimbal lock: fold roll into yaw.
    pitch = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  } else {
    pitch = std::asin(std::clamp(sinPitch, -1.0f, 1.0f));
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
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
