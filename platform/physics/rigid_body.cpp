/*
 * Keeps a body's settings and passes them on to Bullet while the body is simulated. `entry_`
 * decides where motion lives: when set, velocities are read from and written to the Bullet world;
 * when null, the stored fields answer. Enabling, disabling and switching kinematic go through
 * refreshBodies, while the other settings go through applySettings.
 */
#include "platform/physics/rigid_body.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/physics/internal/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {
constexpr float kMinMass = 1e-4f;
}

RigidBody::~RigidBody() = default;

void RigidBody::setMass(float mass) {
  // The floor also keeps the division by mass in addForce away from zero.
  mass_ = std::max(mass, kMinMass);
  settingsChanged();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  settingsChanged();
}

void RigidBody::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  settingsChanged();
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  settingsChanged();
}

void RigidBody::setKinematic(bool on) {
  // Setting the same value again returns early, which spares a needless refresh of the object's
  // bodies.
  if (kinematic_ == on)
    return;
  kinematic_ = on;
  if (live_ && world_)
    world_->bullet().refreshBodies(object());
}

void RigidBody::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  settingsChanged();
}

Vec3 RigidBody::velocity() const {
  return entry_ ? world_->bullet().velocity(*entry_) : velocity_;
}

void RigidBody::setVelocity(Vec3 velocity) {
  if (kinematic_)
    return;
  velocity_ = velocity;
  if (entry_)
    world_->bullet().setVelocity(*entry_, velocity);
}

Vec3 RigidBody::angularVelocity() const {
  return entry_ ? world_->bullet().angularVelocity(*entry_) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
  if (kinematic_)
    return;
  angularVelocity_ = velocity;
  if (entry_)
    world_->bullet().setAngularVelocity(*entry_, velocity);
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (kinematic_)
    return;
  switch (mode) {
    case ForceMode::Force:
      // A continuous force counts only while simulated; without an entry it is dropped, not saved
      // for later.
      if (entry_)
        pendingForce_ += force;
      break;
    case ForceMode::Impulse:
      if (entry_) {
        world_->bullet().applyImpulse(*entry_, force);
      } else {
        // Without an entry the impulse goes into the stored velocity: 10 newton-seconds on a mass
        // of 2 adds 5 metres per second.
        velocity_ += force / mass_;
      }
      break;
  }
}

void RigidBody::settingsChanged() {
  if (entry_ && world_)
    world_->bullet().applySettings(*this);
}

void RigidBody::onEnable() {
  live_ = true;
  world_ = &engine().system<PhysicsWorld>();
  world_->bullet().refreshBodies(object());
}

void RigidBody::onDisable() {
  live_ = false;
  if (world_)
    world_->bullet().refreshBodies(object());
}

}  // namespace platform
