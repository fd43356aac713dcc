#pragma once
// The physics of one run: gravity, the colliders and bodies of every active object, raycasts,
// and the trigger and collision events. The engine makes it on first use (the first collider or
// body) and steps it at a fixed 50 Hz of game time, after the components' onPhysicsStep; with
// the time scale at 0 there are no steps, so nothing moves and no events arrive.
//
// Events, delivered at the end of each step to every active, enabled component of both objects
// (the colliders themselves included), never to an object whose destroy() has been called:
// - onTriggerEnter in the first step a trigger and another collider overlap (trigger against any
//   collider: static, kinematic, dynamic or a character mover; two colliders on the same object
//   never count);
// - onTriggerStay once in every later step while they still overlap, so a pair that overlaps
//   for N steps gets one enter and N - 1 stays;
// - onTriggerExit in the first step they no longer overlap. A collider that leaves the world
//   (disabled, object deactivated or destroyed) ends each of its overlaps at once, and the exit
//   goes out at the start of the next step's events, to whichever side is still there; the
//   other side's fields in it may then read empty, its tag stays. A pair that never got its
//   enter gets no exit.
// - onCollisionEnter once when two solid colliders start touching (the solver pushes them
//   apart, or they come within a few millimetres), at least one of them a dynamic body; they
//   touch again only after Bullet has let go of every contact point between them. The
//   contact's point lies between the two surfaces, its normal points from the other collider
//   toward this one, its relativeVelocity is the other side's velocity minus this side's just
//   before the step. Trigger events carry the other side only: point, normal and velocity are 0.
// Within a step, exits of colliders that left come first, then the step's pairs in the order
// their colliders first entered the world: exits, enters and stays, then collisions.
//
// Raycasts and character movers see every collider at its object's pose of the moment.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/system_order.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform {

namespace detail {
class BulletWorld;
}

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kPhysics;
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  // The nearest collider along the ray within maxDistance, if any; a zero direction hits nothing.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    const RaycastFilter& filter = {});

  // Physics steps run so far.
  std::uint64_t stepCount() const { return steps_; }

  void physicsStep(double dt) override;

  // The physics components' side.
  detail::BulletWorld& bullet() { return *bullet_; }

 private:
  std::unique_ptr<detail::BulletWorld> bullet_;
  std::uint64_t steps_ = 0;
};

}  // namespace platform
