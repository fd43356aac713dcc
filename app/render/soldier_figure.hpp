#pragma once
// The low-poly soldier: boots, shins, thighs, hips, chest, upper arms, forearms, head, headgear
// and a rifle, posed from what the figure is doing (its FigurePose's activity: standing,
// walking, running, aiming, falling, dead, shaking hands); the limbs swing on the figure's own
// clock and bend at knee and elbow. Each side has its own uniform and its own silhouette: the
// enemy in sand with a red beret and scarf, a friend in olive with a round helmet and a pack.
// Up close a figure is all its parts; far off a few blocks of the same colours (the same
// outline at a few pixels); its shadow is cast by three blocks. Plain geometry: the scene view
// places it.

#include <cstdint>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/figure_activity.hpp"
#include "platform/graphics/fwd.hpp"

namespace app {

// Swing of each limb in degrees about the figure's side axis (forward is positive), the bends
// at knee and elbow, and the whole figure's tilt (90 lies it on its back).
struct SoldierPose {
  float leftLeg = 0.0f;
  float rightLeg = 0.0f;
  float leftKnee = 0.0f;  // the shin folds back by this much
  float rightKnee = 0.0f;
  float leftArm = 0.0f;
  float rightArm = 0.0f;
  float leftElbow = 15.0f;  // the forearm folds forward by this much
  float rightElbow = 15.0f;
  float armsOut = 0.0f;  // arms raised sideways, degrees
  float legsOut = 0.0f;
  float tilt = 0.0f;
  bool aiming = false;  // the rifle at the shoulder, else held across the chest
};

// How long a soldier takes to fall to the ground once dead: the body topples over this time,
// faster as it goes, and then lies still.
inline constexpr double kFallSeconds = 0.7;

// The pose at `seconds` on the figure's own clock (the limbs' swing), `sinceChange` seconds
// after it began the activity (a fall is drawn over its time; a figure that was dead before
// anyone looked lies still).
SoldierPose poseFor(platform::FigureActivity activity, double seconds,
                    double sinceChange = kFallSeconds);

// When a part is drawn: always, only up close or only far off; or it is only a shadow.
enum class PartDetail : std::uint8_t { Always, Near, Far, ShadowOnly };

struct FigurePart {
  platform::PrimitiveShape shape;
  platform::Mat4 model;  // in the figure's space: feet at the origin, facing +z, 1.8 m tall
  platform::Color color;
  PartDetail detail = PartDetail::Always;
};

// The colours of a side's uniform.
struct Uniform {
  platform::Color tunic;
  platform::Color trousers;
  platform::Color headgear;
  platform::Color gear;  // the scarf or the pack
};
const Uniform& uniformOf(platform::FigureUniform side);

// The parts of a figure of `side` in `pose`.
std::vector<FigurePart> soldierParts(const SoldierPose& pose, platform::FigureUniform side);

}  // namespace app
