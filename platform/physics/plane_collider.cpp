#include "platform/physics/plane_collider.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/physics/shape_builder.hpp"

namespace platform {

void PlaneCollider::set(Vec3 normal, float offset) {
  if (glm::dot(normal, normal) > 0.0f)
    normal_ = glm::normalize(normal);
  offset_ = offset;
  shapeChanged();
}

void PlaneCollider::describeShape(ShapeBuilder& out, Vec3 scale) const {
  // Scaling the frame scales the plane's offset along its normal but not its direction.
  const Vec3 scaledPoint = normal_ * offset_ * scale;
  Vec3 n = normal_ / scale;
  if (!(glm::dot(n, n) > 0.0f) || !std::isfinite(n.x + n.y + n.z))
    n = normal_;
  n = glm::normalize(n);
  out.plane(n, glm::dot(n, scaledPoint));
}

}  // namespace platform
