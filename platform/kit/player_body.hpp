#pragma once
// The player's body on its capsule mover: walks from the move stick relative to where it faces,
// turns from the look input (yaw on the body, pitch on its view) scaled by the aim sensitivity,
// jumps when grounded, falls under gravity, and plays a footstep every stride it walks on the
// ground. A dead player (its Damageable at 0) no longer answers the controls but still falls.
//
// Needs a CharacterMover on the same object; without one it writes one error line and stays put.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class CharacterMover;
class SoundSource;

class PlayerBody : public Component {
 public:
  float walkSpeed = 5.0f;   // metres per second at full stick
  float jumpSpeed = 5.0f;   // upward speed at take-off
  float gravity = 9.81f;    // downward acceleration while in the air
  float minPitch = -80.0f;  // degrees, looking down
  float maxPitch = 80.0f;   // looking up
  // Tilts up and down with the look; the camera and the guns sit under it. Empty: no pitch.
  Ref<SceneObject> view;
  // Plays its clip once per stride on the ground, and once on landing.
  Ref<SoundSource> footsteps;
  float strideLength = 1.8f;
  // How much of the look input turns the view: less while aiming down the sights, so a zoomed
  // view does not swing (AimDownSights sets it).
  float lookScale = 1.0f;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  // Faces the body `yawDegrees` about the vertical and tilts the view to `pitchDegrees`.
  void setLook(float yawDegrees, float pitchDegrees);
  float verticalSpeed() const { return verticalSpeed_; }
  bool grounded() const;
  int footstepsPlayed() const { return footstepsPlayed_; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  CharacterMover* mover();
  bool controllable() const;
  void step();
  void applyLook();

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float verticalSpeed_ = 0.0f;
  float strideLeft_ = 0.0f;
  bool wasGrounded_ = true;
  bool reportedNoMover_ = false;
  int footstepsPlayed_ = 0;
};

}  // namespace platform
