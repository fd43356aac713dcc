#pragma once
// Makes its object move under physics: gravity, drag, forces and pushes from other bodies, or,
// when kinematic, lets game code move it while it pushes dynamic bodies out of the way.
//
// A body simulates the first solid collider on its own object (a trigger when there is no solid
// one); other colliders on the object follow the object's pose. Without such a collider the body
// does nothing. Plane and heightfield colliders never move. After each physics step a dynamic
// body writes its pose back to the object; moving the object from game code teleports the body
// and keeps its velocity.
//
// Drag: each step the velocity is first divided by (1 + drag * dt), then gravity and the
// step's forces are added, then the body moves by the new velocity times dt. A body falling
// freely therefore tends to gravity / drag. Angular drag works the same on the spin.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace platform {

class PhysicsWorld;

namespace detail {
struct ColliderEntry;
class BulletWorld;
}  // namespace detail

enum class ForceMode {
  Force,    // newtons, applied over the next physics step
  Impulse,  // newton-seconds, changes the velocity at once
};

class RigidBody final : public Component {
 public:
  RigidBody() = default;
  ~RigidBody() override;

  float mass() const { return mass_; }
  // Never below a small positive mass.
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Kinematic bodies ignore forces and gravity and go exactly where game code puts the object.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  // Keeps the body upright: contacts and forces never turn it.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  // World-space velocity in metres per second. A kinematic body reports how fast game code moved
  // it in the last step; setting its velocity does nothing.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 velocity);
  // Through the body's centre of mass. Does nothing on a kinematic body.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

  // Whether the body is being simulated now (it is enabled and has a collider it can move).
  bool isSimulated() const { return entry_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class detail::BulletWorld;

  void settingsChanged();

  float mass_ = 1.0f;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool freezeRotation_ = false;
  // Kept while the body is not simulated, and handed over when it starts.
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 pendingForce_{0.0f};
  bool live_ = false;  // between onEnable and onDisable
  PhysicsWorld* world_ = nullptr;
  detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace platform
