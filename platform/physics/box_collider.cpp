/*
 * Stores full edge lengths and describes scaled half extents: an edge of 2 at scale -3 gives 3.
 */
#include "platform/physics/box_collider.hpp"

#include <glm/common.hpp>

#include "platform/physics/shape_builder.hpp"

namespace platform {

void BoxCollider::setSize(Vec3 size) {
  size_ = glm::abs(size);
  shapeChanged();
}

void BoxCollider::describeShape(ShapeBuilder& out, Vec3 scale) const {
  out.box(size_ * glm::abs(scale) * 0.5f);
}

}  // namespace platform
