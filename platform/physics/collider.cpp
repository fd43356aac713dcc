#include "platform/physics/collider.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/internal/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

Collider::~Collider() {
  // The engine always disables a collider before it dies; this only guards against a world
  // holding on to a dead one.
  if (entry_ && world_)
    world_->bullet().drop(*this);
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on)
    return;
  trigger_ = on;
  shapeChanged();
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

RigidBody* Collider::attachedBody() const {
  return entry_ ? entry_->body.get() : nullptr;
}

void Collider::describe(ShapeBuilder& out) const {
  describeShape(out, object().lossyScale());
}

void Collider::shapeChanged() {
  if (entry_ && world_)
    world_->bullet().rebuild(*this);
}

void Collider::onEnable() {
  world_ = &engine().system<PhysicsWorld>();
  world_->bullet().add(*this);
}

void Collider::onDisable() {
  if (world_)
    world_->bullet().remove(*this);
}

}  // namespace platform
