#pragma once
// The base of every collider: a shape on a scene object that other shapes, rays and character
// movers run into, or, as a trigger, a volume that reports what passes through it.
//
// A collider is in the physics world while it is enabled and its object active. Without a
// RigidBody on its object it is static, and follows its object's world pose: game code may move
// it and the world picks the new pose up before the next step and before each query.

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace platform {

class PhysicsWorld;
class RigidBody;
class ShapeBuilder;

namespace detail {
struct ColliderEntry;
class BulletWorld;
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger never pushes anything; it sends trigger events to both objects instead.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);

  // Offset of the shape from the object's origin, in the object's frame.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  // The RigidBody whose motion this collider drives, or null when it does not move on its own.
  RigidBody* attachedBody() const;

  // The shape as the world builds it: in the object's frame with the object's scale applied,
  // before the offset center() x scale. The navigation bake reads the level's geometry here.
  void describe(ShapeBuilder& out) const;

 protected:
  Collider() = default;
  // Derived setters call this so the world rebuilds the shape.
  void shapeChanged();
  // The world entry, while the collider is in the world.
  detail::ColliderEntry* entry() const { return entry_; }
  PhysicsWorld* world() const { return world_; }

  void onEnable() final;
  void onDisable() final;

 private:
  friend class detail::BulletWorld;

  virtual void describeShape(ShapeBuilder& out, Vec3 scale) const = 0;

  bool trigger_ = false;
  Vec3 center_{0.0f};
  std::uint64_t serial_ = 0;  // order of first entry into the world; orders its events
  PhysicsWorld* world_ = nullptr;
  detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace platform
