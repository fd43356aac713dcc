#pragma once
// An upright capsule collider (along the object's y axis): people and other tall round things.

#include "platform/physics/collider.hpp"

namespace platform {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height) {
    setRadius(radius);
    setHeight(height);
  }

  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; never less than the diameter.
  float height() const { return height_; }
  void setHeight(float height);

 private:
  // The radius takes the larger of the object's x and z scale, the height its y scale.
  void describeShape(ShapeBuilder& out, Vec3 scale) const override;

  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace platform
