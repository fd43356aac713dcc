#pragma once
// The drop as the player flies it, on the falling body beside its parachute: the fall starts
// above the player's start point, facing the player's way, so a drop nobody steers lands on it;
// under the open canopy the move input steers the drift (and a look turns the body), never out
// of the battlefield's reach; as the canopy opens the dive camera drops back and below it for a
// moment, so the canopy shows above the body, then climbs behind and above to look down at the
// ground, where a mark shows the spot straight below; and the height over the ground reads on
// screen until touch-down.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {
class RigidBody;
}

namespace game {
class Parachut_system;
}

namespace scenes {

// Where a camera sits on the falling body and which way it looks (local Euler angles, degrees).
struct DropFraming {
  platform::Vec3 position{0.0f};
  platform::Vec3 eulerDegrees{0.0f};
};

class DropControl : public platform::Component {
 public:
  // The player on the ground: the drop starts straight above it, facing its way.
  platform::Ref<platform::SceneObject> groundPlayer;
  platform::Ref<platform::RigidBody> body;
  platform::Ref<game::Parachut_system> chute;
  // The open canopy: the drift answers the controls while it shows.
  platform::Ref<platform::SceneObject> canopy;
  // The dive camera (a child of the falling body) and its framings: in free fall, under the
  // canopy as it opens (for `canopySeconds`), and steering down to the ground.
  platform::Ref<platform::SceneObject> camera;
  DropFraming freeFall;
  DropFraming underCanopy;
  DropFraming steeringDown;
  double canopySeconds = 3.0;
  // Lies on the ground straight below the body while it falls.
  platform::Ref<platform::SceneObject> landingMark;
  // Reads "ALTITUDE <metres> m" while falling; its object is hidden once down.
  platform::Ref<platform::Text> altitude;
  float groundHeight = 0.0f;
  // Metres a second across the ground at full stick, and how quickly the drift follows it.
  float steerSpeed = 5.0f;
  float steerResponse = 2.5f;
  // The drift stays within `reach` metres of `centre` (x, z) across the ground.
  platform::Vec2 centre{0.0f};
  float reach = 38.0f;

  // Whether the controls steer now: the canopy open and the body not yet down.
  bool steering() const;
  // The framing the dive camera is heading for now.
  const DropFraming& framing() const;

 protected:
  void onStart() override;
  void onDisable() override;
  void onUpdate() override;
  void onPhysicsStep() override;
  void onLateUpdate() override;

 private:
  void keepInReach();
  void showAltitude();
  void placeMark();
  int shownMetres_ = -1;
  platform::Vec2 drift_{0.0f};  // across the ground, metres a second
  double openedAt_ = -1.0;      // game time the canopy was first seen open
};

// `at` (x, z) pulled back inside the disc of `reach` round `centre`, or as it is when inside.
platform::Vec2 withinReach(platform::Vec2 at, platform::Vec2 centre, float reach);

}  // namespace scenes
