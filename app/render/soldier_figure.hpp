#pragma once
// The low-poly soldier: legs, trunk, arms and head as boxes and a sphere, posed from what the
// figure is doing (its FigurePose's activity: standing, walking, running, aiming, falling, dead,
// shaking hands); the limbs swing on the figure's own clock. Plain geometry: the scene view
// places it.

#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/figure_activity.hpp"
#include "platform/graphics/fwd.hpp"

namespace app {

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

// How long a soldier takes to fall to the ground once dead: the body topples over this time,
// faster as it goes, and then lies still.
inline constexpr double kFallSeconds = 0.7;

// The pose at `seconds` on the figure's own clock (the limbs' swing), `sinceChange` seconds
// after it began the activity (a fall is drawn over its time; a figure that was dead before
// anyone looked lies still).
SoldierPose poseFor(platform::FigureActivity activity, double seconds,
                    double sinceChange = kFallSeconds);

struct FigurePart {
  platform::PrimitiveShape shape;
  platform::Mat4 model;  // in the figure's space: feet at the origin, facing +z, 1.8 m tall
  platform::Color color;
};

// The parts of a figure in `pose`, with its uniform colour.
std::vector<FigurePart> soldierParts(const SoldierPose& pose, platform::Color uniform);

}  // namespace app
