#include "app/render/soldier_figure.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/mesh_renderer.hpp"

namespace app {

using platform::Color;
using platform::FigureActivity;
using platform::FigureUniform;
using platform::Mat4;
using platform::PrimitiveShape;
using platform::Vec3;

namespace {

constexpr float kHip = 0.92f;    // height of the hip joints
constexpr float kThigh = 0.46f;  // hip to knee
constexpr float kShin = 0.42f;   // knee to ankle
constexpr float kShoulder = 1.42f;
constexpr float kUpperArm = 0.30f;
constexpr float kForearm = 0.30f;
constexpr Color kSkin{0.86f, 0.66f, 0.50f, 1.0f};
constexpr Color kBoot{0.17f, 0.14f, 0.12f, 1.0f};
constexpr Color kRifle{0.13f, 0.13f, 0.14f, 1.0f};

// Warm sand and a red beret and scarf against olive, a round helmet and a pack: told apart by
// colour and by outline alike.
constexpr Uniform kEnemy{{0.66f, 0.54f, 0.36f, 1.0f},
                         {0.45f, 0.36f, 0.25f, 1.0f},
                         {0.66f, 0.16f, 0.12f, 1.0f},
                         {0.70f, 0.20f, 0.14f, 1.0f}};
constexpr Uniform kFriend{{0.34f, 0.43f, 0.25f, 1.0f},
                          {0.27f, 0.33f, 0.21f, 1.0f},
                          {0.29f, 0.36f, 0.22f, 1.0f},
                          {0.38f, 0.32f, 0.21f, 1.0f}};

Mat4 at(Vec3 p) {
  return glm::translate(Mat4(1.0f), p);
}

// A joint at `p`, turned forward by `swing` and out to the side by `out` degrees.
Mat4 joint(const Mat4& parent, Vec3 p, float swing, float out, float side) {
  Mat4 m = glm::translate(parent, p);
  m = glm::rotate(m, glm::radians(-swing), Vec3(1.0f, 0.0f, 0.0f));
  return glm::rotate(m, glm::radians(out * side), Vec3(0.0f, 0.0f, 1.0f));
}

// A block hanging `length` down from a joint.
Mat4 hanging(const Mat4& j, float length, Vec3 size) {
  return glm::scale(glm::translate(j, Vec3(0.0f, -length / 2.0f, 0.0f)), size);
}

}  // namespace

const Uniform& uniformOf(FigureUniform side) {
  return side == FigureUniform::Enemy ? kEnemy : kFriend;
}

SoldierPose poseFor(FigureActivity activity, double seconds, double sinceChange) {
  SoldierPose p;
  const auto wave = [seconds](double hz) {
    return static_cast<float>(std::sin(seconds * hz * 6.283185307179586));
  };
  // A leg swung back folds at the knee; one swung forward stays nearly straight.
  const auto knee = [](float swing, float most) { return swing < 0.0f ? -swing * most : 5.0f; };
  switch (activity) {
    case FigureActivity::Stand:
      break;
    case FigureActivity::Walk:
      p.leftLeg = 26.0f * wave(1.6);
      p.rightLeg = -p.leftLeg;
      p.leftArm = -18.0f * wave(1.6);
      p.rightArm = -p.leftArm;
      p.leftKnee = knee(p.leftLeg, 1.2f);
      p.rightKnee = knee(p.rightLeg, 1.2f);
      p.leftElbow = p.rightElbow = 25.0f;
      break;
    case FigureActivity::Run:
      p.leftLeg = 42.0f * wave(2.6);
      p.rightLeg = -p.leftLeg;
      p.leftArm = -32.0f * wave(2.6);
      p.rightArm = -p.leftArm;
      p.leftKnee = knee(p.leftLeg, 2.0f);
      p.rightKnee = knee(p.rightLeg, 2.0f);
      p.leftElbow = p.rightElbow = 70.0f;
      p.tilt = 10.0f;
      break;
    case FigureActivity::Aim:
      p.leftArm = 70.0f;
      p.rightArm = 40.0f;
      p.leftElbow = 20.0f;
      p.rightElbow = 60.0f;
      p.leftLeg = 14.0f;
      p.rightLeg = -10.0f;
      p.rightKnee = 12.0f;
      p.aiming = true;
      break;
    case FigureActivity::Fall:
      // Spread out against the wind, limbs fluttering.
      p.armsOut = 75.0f + 6.0f * wave(3.0);
      p.legsOut = 22.0f + 4.0f * wave(3.0);
      p.leftLeg = -15.0f;
      p.rightLeg = -15.0f;
      p.leftKnee = p.rightKnee = 30.0f;
      break;
    case FigureActivity::Dead: {
      // Toppling like a plank, slow at first and quicker towards the ground, the knees and arms
      // giving way on the way down.
      const double share = std::clamp(sinceChange / kFallSeconds, 0.0, 1.0);
      const auto fall = static_cast<float>(share * share);
      p.tilt = -90.0f * fall;
      p.armsOut = 40.0f * static_cast<float>(share);
      p.legsOut = 10.0f * static_cast<float>(share);
      p.leftElbow = p.rightElbow = 15.0f - 10.0f * static_cast<float>(share);
      p.leftLeg = p.rightLeg = 25.0f * static_cast<float>(std::sin(share * 3.14159265358979));
      break;
    }
    case FigureActivity::HandShake:
      p.rightArm = 50.0f + 10.0f * wave(2.0);
      p.rightElbow = 30.0f;
      break;
  }
  return p;
}

std::vector<FigurePart> soldierParts(const SoldierPose& pose, FigureUniform side) {
  const Uniform& u = uniformOf(side);
  // The whole figure tilts about its feet (lying down when dead).
  const Mat4 root = glm::rotate(Mat4(1.0f), glm::radians(-pose.tilt), Vec3(1.0f, 0.0f, 0.0f));
  std::vector<FigurePart> parts;
  parts.reserve(24);
  auto add = [&](PrimitiveShape s, const Mat4& m, Color c, PartDetail d) {
    parts.push_back({s, m, c, d});
  };
  using enum PartDetail;

  // Legs: thigh, shin and boot, bent at the knee.
  for (const float sideSign : {-1.0f, 1.0f}) {
    const bool left = sideSign < 0.0f;
    const float swing = left ? pose.leftLeg : pose.rightLeg;
    const float bend = left ? pose.leftKnee : pose.rightKnee;
    const Mat4 hip = joint(root, {0.11f * sideSign, kHip, 0.0f}, swing, pose.legsOut, sideSign);
    add(PrimitiveShape::Box, hanging(hip, kThigh, {0.17f, kThigh + 0.04f, 0.2f}), u.trousers, Near);
    const Mat4 knee = joint(hip, {0.0f, -kThigh, 0.0f}, -bend, 0.0f, sideSign);
    add(PrimitiveShape::Box, hanging(knee, kShin, {0.15f, kShin, 0.17f}), u.trousers, Near);
    add(PrimitiveShape::Box,
        glm::scale(glm::translate(knee, {0.0f, -kShin - 0.02f, 0.05f}), {0.16f, 0.1f, 0.28f}),
        kBoot, Near);
    // Far off one block a leg, hip to heel; its shadow the same.
    const Mat4 whole = hanging(hip, kHip, {0.17f, kHip, 0.2f});
    add(PrimitiveShape::Box, whole, u.trousers, Far);
    add(PrimitiveShape::Box, whole, u.trousers, ShadowOnly);
  }

  // The trunk: hips with a belt, a chest wider at the shoulders, the scarf or the pack.
  add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 0.98f, 0.0f}), {0.38f, 0.16f, 0.24f}),
      u.trousers, Near);
  add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 1.22f, 0.0f}), {0.44f, 0.42f, 0.26f}),
      u.tunic, Near);
  add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 1.05f, 0.0f}), {0.40f, 0.05f, 0.27f}), kBoot,
      Near);
  add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 1.2f, 0.0f}), {0.44f, 0.62f, 0.26f}),
      u.tunic, Far);
  add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 1.2f, 0.0f}), {0.6f, 0.62f, 0.3f}), u.tunic,
      ShadowOnly);
  if (side == FigureUniform::Friend) {
    add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 1.24f, -0.2f}), {0.34f, 0.4f, 0.16f}),
        u.gear, Always);
  } else {
    add(PrimitiveShape::Box, glm::scale(root * at({0.0f, 1.45f, 0.02f}), {0.3f, 0.08f, 0.3f}),
        u.gear, Near);
  }

  // Arms: upper arm and forearm, bent at the elbow, a hand at the end.
  for (const float sideSign : {-1.0f, 1.0f}) {
    const bool left = sideSign < 0.0f;
    const float swing = left ? pose.leftArm : pose.rightArm;
    const float bend = left ? pose.leftElbow : pose.rightElbow;
    const Mat4 shoulder =
        joint(root, {0.28f * sideSign, kShoulder, 0.0f}, swing, pose.armsOut, sideSign);
    add(PrimitiveShape::Box, hanging(shoulder, kUpperArm, {0.13f, kUpperArm + 0.04f, 0.14f}),
        u.tunic, Near);
    const Mat4 elbow = joint(shoulder, {0.0f, -kUpperArm, 0.0f}, bend, 0.0f, sideSign);
    add(PrimitiveShape::Box, hanging(elbow, kForearm, {0.11f, kForearm, 0.12f}), u.tunic, Near);
    add(PrimitiveShape::Box, hanging(elbow, kForearm + 0.1f, {0.09f, 0.08f, 0.1f}), kSkin, Near);
    add(PrimitiveShape::Box, hanging(shoulder, kUpperArm + kForearm, {0.12f, 0.62f, 0.13f}),
        u.tunic, Far);
  }

  // The head, and a red beret or a round helmet on it.
  add(PrimitiveShape::Sphere, glm::scale(root * at({0.0f, 1.62f, 0.0f}), Vec3(0.25f, 0.28f, 0.26f)),
      kSkin, Always);
  add(PrimitiveShape::Sphere, glm::scale(root * at({0.0f, 1.62f, 0.0f}), Vec3(0.28f)), kSkin,
      ShadowOnly);
  if (side == FigureUniform::Friend) {
    add(PrimitiveShape::Sphere,
        glm::scale(root * at({0.0f, 1.71f, -0.01f}), Vec3(0.32f, 0.2f, 0.34f)), u.headgear, Always);
  } else {
    Mat4 beret =
        glm::rotate(root * at({0.03f, 1.75f, 0.0f}), glm::radians(-12.0f), Vec3(0.0f, 0.0f, 1.0f));
    add(PrimitiveShape::Box, glm::scale(beret, {0.3f, 0.07f, 0.3f}), u.headgear, Always);
  }

  // The rifle: at the shoulder and along the line of sight when aiming, else across the chest.
  Mat4 rifle = pose.aiming ? root * at({0.1f, 1.45f, 0.38f})
                           : glm::rotate(root * at({0.02f, 1.18f, 0.2f}), glm::radians(35.0f),
                                         Vec3(0.0f, 0.0f, 1.0f));
  if (!pose.aiming)
    rifle = glm::rotate(rifle, glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
  add(PrimitiveShape::Box, glm::scale(rifle, {0.06f, 0.09f, 0.82f}), kRifle, Always);
  return parts;
}

}  // namespace app
