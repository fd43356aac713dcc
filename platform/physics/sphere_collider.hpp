#pragma once
// A sphere collider: balls, grenades, round pickups and radius triggers.

#include "platform/physics/collider.hpp"

namespace platform {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) { setRadius(radius); }

  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  // A sphere stays round: it takes the largest axis of its object's scale.
  void describeShape(ShapeBuilder& out, Vec3 scale) const override;

  float radius_ = 0.5f;
};

}  // namespace platform
