#pragma once
// The low-poly soldier: legs, trunk, arms and head as boxes and a sphere, posed from what the
// figure is doing. The pose comes from its animator's flags (walking, running, jumping or
// falling, shooting, dead, shaking hands), or for an enemy without one from the state its AI is
// in; the limbs swing on the figure's own clock. Plain geometry: the scene renderer draws it.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/fwd.hpp"

namespace platform {
enum class EnemyState : std::uint8_t;
}

namespace app {

enum class SoldierActivity { Stand, Walk, Run, Aim, Fall, Dead, HandShake };

// The activity that a figure's animator flags ask for; Stand when none of them is set. A
// figure is one whose animator declares any of these flags (see isFigureAnimator).
SoldierActivity activityFromFlags(const std::vector<std::pair<std::string, bool>>& flags);
// True when the flags are a soldier's (walk, run, jump, shoot, die, handshake ...), not, say, a
// screen fader's.
bool isFigureAnimator(const std::vector<std::pair<std::string, bool>>& flags);
SoldierActivity activityFromState(platform::EnemyState state);

// Swing of each limb in degrees about the figure's side axis (forward is positive), and the
// whole figure's tilt (90 lies it on its back).
struct SoldierPose {
  float leftLeg = 0.0f;
  float rightLeg = 0.0f;
  float leftArm = 0.0f;
  float rightArm = 0.0f;
  float armsOut = 0.0f;  // arms raised sideways, degrees
  float legsOut = 0.0f;
  float tilt = 0.0f;
};

SoldierPose poseFor(SoldierActivity activity, double seconds);

struct FigurePart {
  platform::PrimitiveShape shape;
  platform::Mat4 model;  // in the figure's space: feet at the origin, facing +z, 1.8 m tall
  platform::Color color;
};

// The parts of a figure in `pose`, with its uniform colour.
std::vector<FigurePart> soldierParts(const SoldierPose& pose, platform::Color uniform);

}  // namespace app
