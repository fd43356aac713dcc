/*
 * Keeps radius and height as magnitudes and applies the object's scale only when the shape is
 * described.
 */
#include "platform/physics/capsule_collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_builder.hpp"

namespace platform {

void CapsuleCollider::setRadius(float radius) {
  radius_ = std::abs(radius);
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = std::abs(height);
  shapeChanged();
}

void CapsuleCollider::describeShape(ShapeBuilder& out, Vec3 scale) const {
  const float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.z));
  const float h = height_ * std::abs(scale.y);
  // Radius 0.5 and height 2 at scale (3, 1, 1) give r 1.5, so height rises to 3.
  out.capsule(r, std::max(h, 2.0f * r));
}

}  // namespace platform
