#pragma once
// A thumb stick that turns the view, as a game controller's right stick does: a dead zone round
// the middle, a response that grows with the square of the push (so a small push aims finely),
// and a turn that speeds up while the stick is held over to its edge (so turning round does not
// take long). Front ends feed it the stick each frame and add what it gives to the look input.

#include "platform/engine/math.hpp"

namespace platform {

class StickLook {
 public:
  // Pushes shorter than this read as none (sticks rarely rest exactly in the middle).
  static constexpr float kDeadZone = 0.2f;
  // Degrees a second at full push, before the turn speeds up.
  static constexpr float kDegreesPerSecond = 150.0f;
  // Held at the edge, the turn grows to this many times that...
  static constexpr float kBoost = 2.2f;
  // ...starting after this long at the edge, and reaching it this much later.
  static constexpr float kBoostDelaySeconds = 0.25f;
  static constexpr float kBoostRampSeconds = 0.5f;
  // How far out the stick counts as at its edge.
  static constexpr float kEdge = 0.9f;

  // The look of one frame of `seconds` for the stick at `stick` (x right, y up, each -1 to 1),
  // in degrees at aim sensitivity 1. Non-finite values read as the middle.
  Vec2 update(Vec2 stick, float seconds);
  // Forgets how long the stick was at its edge (the pad went away, the window lost focus).
  void reset() { edgeSeconds_ = 0.0f; }

 private:
  float edgeSeconds_ = 0.0f;
};

}  // namespace platform
