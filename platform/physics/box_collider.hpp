#pragma once
// A box collider: walls, crates, floors and trigger zones.

#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size) { setSize(size); }

  // Full edge lengths in the object's frame; negative lengths count as positive.
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

 private:
  void describeShape(ShapeBuilder& out, Vec3 scale) const override;

  Vec3 size_{1.0f};
};

}  // namespace platform
