/*
 * Passes each call to the Bullet world it owns and adds just a step count.
 */
#include "platform/physics/physics_world.hpp"

#include "platform/physics/internal/bullet_world.hpp"

namespace platform {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : bullet_(std::make_unique<detail::BulletWorld>(engine, kDefaultGravity)) {}

// Defaulted here because unique_ptr needs the full BulletWorld type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
  return bullet_->gravity();
}

void PhysicsWorld::setGravity(Vec3 gravity) {
  bullet_->setGravity(gravity);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const RaycastFilter& filter) {
  return bullet_->raycast(origin, direction, maxDistance, filter);
}

void PhysicsWorld::physicsStep(double dt) {
  // Counted first, so event handlers run by this step already see it in stepCount().
  ++steps_;
  bullet_->step(dt);
}

}  // namespace platform
