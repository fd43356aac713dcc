/*
 * Describes a sphere by its radius times the largest absolute scale axis, so mirroring never turns
 * it negative: 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "platform/physics/sphere_collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_builder.hpp"

namespace platform {

void SphereCollider::setRadius(float radius) {
  radius_ = std::abs(radius);
  shapeChanged();
}

void SphereCollider::describeShape(ShapeBuilder& out, Vec3 scale) const {
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  out.sphere(radius_ * s);
}

}  // namespace platform
