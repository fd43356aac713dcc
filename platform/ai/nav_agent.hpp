#pragma once
// A walker on the navigation mesh: game code gives it a destination and the crowd walks it
// there around walls and around the other walkers, moving its object once per physics step.
// The object's origin is the walker's feet.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace platform {

class Navigation;

class NavAgent : public Component {
 public:
  float radius = 0.4f;
  float height = 1.8f;
  float acceleration = 12.0f;
  // Turns the object to face where it walks; off while its owner aims somewhere else.
  bool updateRotation = true;

  float speed() const { return speed_; }
  void setSpeed(float metresPerSecond);

  // Walks to the point of the mesh nearest `target` (re-asked only when it moved noticeably).
  void setDestination(Vec3 target);
  // Stops where it stands and forgets the destination.
  void stop();
  bool hasDestination() const { return hasDestination_; }
  Vec3 destination() const { return destination_; }
  // Whether it has a destination and stands within `tolerance` of it (horizontally).
  bool arrived(float tolerance = 0.4f) const;
  Vec3 velocity() const { return velocity_; }
  // Whether the crowd holds it (there is a mesh and it stood on or near it when it joined).
  bool onMesh() const { return slot_ >= 0; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Navigation;

  float speed_ = 3.5f;
  Vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool requestPending_ = false;  // the crowd has not been told of the destination yet
  bool paramsDirty_ = false;
  int slot_ = -1;                 // index in the crowd, -1 when not in it
  bool stranded_ = false;         // tried to join but stood too far from the mesh
  bool coarseAvoidance_ = false;  // far off in a large crowd: a coarser avoidance sample
  Vec3 written_{0.0f};            // where the crowd last put the object
  Vec3 velocity_{0.0f};
  Navigation* navigation_ = nullptr;  // the engine's; valid while enabled
};

}  // namespace platform
