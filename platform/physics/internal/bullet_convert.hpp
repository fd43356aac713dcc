#pragma once
// Conversions between our vector and rotation types and Bullet's. Internal to the physics layer.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/math.hpp"

namespace platform::detail {

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(Vec3 position, Quat rotation) {
  return btTransform(toBt(rotation), toBt(position));
}
inline Vec3 toVec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace platform::detail
