#pragma once
// An endless flat collider, solid below its surface: the ground of test ranges and the sea floor
// of levels. It never moves with a RigidBody.

#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

class PlaneCollider final : public Collider {
 public:
  PlaneCollider() = default;
  PlaneCollider(Vec3 normal, float offset) { set(normal, offset); }

  // The surface is the points p with dot(normal, p) == offset, in the object's frame.
  Vec3 normal() const { return normal_; }
  float offset() const { return offset_; }
  // A zero normal keeps the old one.
  void set(Vec3 normal, float offset);

 private:
  void describeShape(ShapeBuilder& out, Vec3 scale) const override;

  Vec3 normal_{0.0f, 1.0f, 0.0f};
  float offset_ = 0.0f;
};

}  // namespace platform
