#pragma once
// A soldier's round, set where it is spawned: from its spawn point down to the ground in front of
// the landing zone and back, so the enemies come looking for the player instead of holding posts
// that may be out of sight of the landing.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace scenes {

class PatrolRoute : public platform::Component {
 public:
  // The middle of the ground the soldiers walk to, and how far round it each picks its spot.
  platform::Vec3 towards{0.0f, 0.0f, -22.0f};
  float spread = 8.0f;

 protected:
  void onStart() override;
};

}  // namespace scenes
