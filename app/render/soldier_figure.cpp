#include "app/render/soldier_figure.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/mesh_renderer.hpp"

namespace app {

using platform::FigureActivity;
using platform::Mat4;
using platform::Vec3;

namespace {

constexpr float kLegLength = 0.85f;
constexpr float kArmLength = 0.62f;
constexpr platform::Color kSkin{0.86f, 0.66f, 0.50f, 1.0f};

// A limb hanging from `joint`, swung forward by `swing` and out to the side by `out` degrees.
Mat4 limb(Vec3 joint, float swing, float out, float side, Vec3 size) {
  Mat4 m = glm::translate(Mat4(1.0f), joint);
  m = glm::rotate(m, glm::radians(-swing), Vec3(1.0f, 0.0f, 0.0f));
  m = glm::rotate(m, glm::radians(out * side), Vec3(0.0f, 0.0f, 1.0f));
  m = glm::translate(m, Vec3(0.0f, -size.y / 2.0f, 0.0f));
  return glm::scale(m, size);
}

}  // namespace

SoldierPose poseFor(platform::FigureActivity activity, double seconds, double sinceChange) {
  SoldierPose p;
  const auto wave = [seconds](double hz) {
    return static_cast<float>(std::sin(seconds * hz * 6.283185307179586));
  };
  switch (activity) {
    case FigureActivity::Stand:
      break;
    case FigureActivity::Walk:
      p.leftLeg = 28.0f * wave(1.6);
      p.rightLeg = -p.leftLeg;
      p.leftArm = -20.0f * wave(1.6);
      p.rightArm = -p.leftArm;
      break;
    case FigureActivity::Run:
      p.leftLeg = 45.0f * wave(2.6);
      p.rightLeg = -p.leftLeg;
      p.leftArm = -35.0f * wave(2.6);
      p.rightArm = -p.leftArm;
      p.tilt = 10.0f;
      break;
    case FigureActivity::Aim:
      p.leftArm = 80.0f;
      p.rightArm = 85.0f;
      p.leftLeg = 12.0f;
      p.rightLeg = -8.0f;
      break;
    case FigureActivity::Fall:
      // Spread out against the wind, limbs fluttering.
      p.armsOut = 75.0f + 6.0f * wave(3.0);
      p.legsOut = 22.0f + 4.0f * wave(3.0);
      p.leftLeg = -15.0f;
      p.rightLeg = -15.0f;
      break;
    case FigureActivity::Dead: {
      // Toppling like a plank, slow at first and quicker towards the ground, the knees and arms
      // giving way on the way down.
      const double share = std::clamp(sinceChange / kFallSeconds, 0.0, 1.0);
      const auto fall = static_cast<float>(share * share);
      p.tilt = -90.0f * fall;
      p.armsOut = 40.0f * static_cast<float>(share);
      p.legsOut = 10.0f * static_cast<float>(share);
      p.leftLeg = p.rightLeg = 25.0f * static_cast<float>(std::sin(share * 3.14159265358979));
      break;
    }
    case FigureActivity::HandShake:
      p.rightArm = 55.0f + 10.0f * wave(2.0);
      break;
  }
  return p;
}

std::vector<FigurePart> soldierParts(const SoldierPose& pose, platform::Color uniform) {
  using platform::PrimitiveShape;
  const platform::Color darker{uniform.r * 0.8f, uniform.g * 0.8f, uniform.b * 0.8f, uniform.a};
  // The whole figure tilts about its feet (lying down when dead).
  const Mat4 root = glm::rotate(Mat4(1.0f), glm::radians(-pose.tilt), Vec3(1.0f, 0.0f, 0.0f));
  std::vector<FigurePart> parts;
  parts.reserve(8);
  auto add = [&](PrimitiveShape s, const Mat4& m, platform::Color c) {
    parts.push_back({s, root * m, c});
  };
  const Vec3 legSize{0.17f, kLegLength, 0.2f};
  add(PrimitiveShape::Box, limb({-0.12f, 0.9f, 0.0f}, pose.leftLeg, pose.legsOut, -1.0f, legSize),
      darker);
  add(PrimitiveShape::Box, limb({0.12f, 0.9f, 0.0f}, pose.rightLeg, pose.legsOut, 1.0f, legSize),
      darker);
  add(PrimitiveShape::Box,
      glm::scale(glm::translate(Mat4(1.0f), Vec3(0.0f, 1.2f, 0.0f)), Vec3(0.44f, 0.62f, 0.26f)),
      uniform);
  const Vec3 armSize{0.12f, kArmLength, 0.13f};
  add(PrimitiveShape::Box, limb({-0.29f, 1.47f, 0.0f}, pose.leftArm, pose.armsOut, -1.0f, armSize),
      uniform);
  add(PrimitiveShape::Box, limb({0.29f, 1.47f, 0.0f}, pose.rightArm, pose.armsOut, 1.0f, armSize),
      uniform);
  add(PrimitiveShape::Sphere,
      glm::scale(glm::translate(Mat4(1.0f), Vec3(0.0f, 1.65f, 0.0f)), Vec3(0.28f)), kSkin);
  // A helmet, so the head reads at a distance.
  add(PrimitiveShape::Box,
      glm::scale(glm::translate(Mat4(1.0f), Vec3(0.0f, 1.77f, 0.0f)), Vec3(0.32f, 0.1f, 0.34f)),
      darker);
  return parts;
}

}  // namespace app
