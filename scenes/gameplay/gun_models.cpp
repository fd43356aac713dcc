#include "scenes/gameplay/gun_models.hpp"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"

namespace scenes {

namespace {

using platform::PrimitiveShape;
using platform::SceneObject;
using platform::Vec3;

enum class Finish { Metal, Dark, Wood, Olive, Glass };

std::shared_ptr<platform::Material> finish(Finish f) {
  static const auto metal =
      std::make_shared<platform::Material>("gun-metal", platform::Color{0.16f, 0.17f, 0.18f, 1.0f});
  static const auto dark =
      std::make_shared<platform::Material>("gun-dark", platform::Color{0.09f, 0.09f, 0.10f, 1.0f});
  static const auto wood =
      std::make_shared<platform::Material>("gun-wood", platform::Color{0.42f, 0.27f, 0.15f, 1.0f});
  static const auto olive =
      std::make_shared<platform::Material>("gun-olive", platform::Color{0.27f, 0.30f, 0.20f, 1.0f});
  static const auto glass =
      std::make_shared<platform::Material>("gun-glass", platform::Color{0.25f, 0.45f, 0.55f, 1.0f});
  switch (f) {
    case Finish::Metal:
      return metal;
    case Finish::Dark:
      return dark;
    case Finish::Wood:
      return wood;
    case Finish::Olive:
      return olive;
    case Finish::Glass:
      return glass;
  }
  return metal;
}

// One part: a box, or a cylinder lying along the barrel (a cylinder's own axis is its height).
struct Part {
  const char* name;
  PrimitiveShape shape;
  Vec3 at;
  Vec3 size;    // metres: a box's sides; a cylinder's diameter (x, y) and length (z)
  float pitch;  // degrees about x, a magazine's rake or a bipod's leg
  Finish finish;
};

struct Model {
  std::vector<Part> parts;
  float muzzle;  // z of the barrel's end
};

constexpr auto kBox = PrimitiveShape::Box;
constexpr auto kTube = PrimitiveShape::Cylinder;

const std::array<Model, kGuns>& models() {
  static const std::array<Model, kGuns> all = {{
      // Carbine: a medium barrel over a handguard, a curved magazine, a stock.
      {{{"Receiver", kBox, {0.0f, 0.0f, 0.0f}, {0.05f, 0.07f, 0.30f}, 0.0f, Finish::Metal},
        {"Handguard", kBox, {0.0f, -0.005f, 0.22f}, {0.055f, 0.055f, 0.16f}, 0.0f, Finish::Olive},
        {"Barrel", kTube, {0.0f, 0.01f, 0.36f}, {0.022f, 0.022f, 0.22f}, 0.0f, Finish::Dark},
        {"Magazine", kBox, {0.0f, -0.10f, 0.07f}, {0.035f, 0.13f, 0.055f}, 12.0f, Finish::Dark},
        {"Grip", kBox, {0.0f, -0.08f, -0.07f}, {0.032f, 0.09f, 0.04f}, -15.0f, Finish::Dark},
        {"Stock", kBox, {0.0f, -0.015f, -0.24f}, {0.04f, 0.065f, 0.20f}, 0.0f, Finish::Olive},
        {"Sight", kBox, {0.0f, 0.05f, 0.02f}, {0.015f, 0.03f, 0.06f}, 0.0f, Finish::Dark}},
       0.47f},
      // Submachine gun: short and boxy, a long straight magazine, no stock.
      {{{"Receiver", kBox, {0.0f, 0.0f, 0.0f}, {0.055f, 0.085f, 0.22f}, 0.0f, Finish::Dark},
        {"Barrel", kTube, {0.0f, 0.015f, 0.15f}, {0.024f, 0.024f, 0.09f}, 0.0f, Finish::Metal},
        {"Magazine", kBox, {0.0f, -0.15f, 0.05f}, {0.03f, 0.22f, 0.04f}, 0.0f, Finish::Metal},
        {"Grip", kBox, {0.0f, -0.09f, -0.07f}, {0.032f, 0.10f, 0.04f}, -10.0f, Finish::Dark},
        {"Sight", kBox, {0.0f, 0.055f, -0.02f}, {0.02f, 0.025f, 0.05f}, 0.0f, Finish::Metal}},
       0.195f},
      // Rifle: long, with a wooden stock and handguard and a short magazine.
      {{{"Receiver", kBox, {0.0f, 0.0f, 0.0f}, {0.045f, 0.065f, 0.32f}, 0.0f, Finish::Metal},
        {"Handguard", kBox, {0.0f, -0.01f, 0.27f}, {0.05f, 0.05f, 0.24f}, 0.0f, Finish::Wood},
        {"Barrel", kTube, {0.0f, 0.008f, 0.48f}, {0.018f, 0.018f, 0.30f}, 0.0f, Finish::Dark},
        {"Magazine", kBox, {0.0f, -0.075f, 0.06f}, {0.03f, 0.08f, 0.05f}, 8.0f, Finish::Dark},
        {"Stock", kBox, {0.0f, -0.03f, -0.29f}, {0.045f, 0.09f, 0.28f}, 6.0f, Finish::Wood},
        {"Sight", kBox, {0.0f, 0.035f, 0.60f}, {0.01f, 0.03f, 0.015f}, 0.0f, Finish::Dark}},
       0.63f},
      // Machine gun: a bulky receiver, a thick barrel in a shroud, a box magazine, a carry
      // handle and a bipod folded under the barrel.
      {{{"Receiver", kBox, {0.0f, 0.0f, 0.0f}, {0.08f, 0.10f, 0.36f}, 0.0f, Finish::Dark},
        {"Shroud", kBox, {0.0f, 0.01f, 0.27f}, {0.06f, 0.06f, 0.20f}, 0.0f, Finish::Metal},
        {"Barrel", kTube, {0.0f, 0.01f, 0.47f}, {0.03f, 0.03f, 0.22f}, 0.0f, Finish::Dark},
        {"BoxMagazine", kBox, {0.0f, -0.11f, 0.05f}, {0.10f, 0.11f, 0.11f}, 0.0f, Finish::Olive},
        {"Handle", kBox, {0.0f, 0.08f, 0.06f}, {0.02f, 0.03f, 0.14f}, 0.0f, Finish::Metal},
        {"BipodLeft",
         kBox,
         {-0.02f, -0.05f, 0.44f},
         {0.012f, 0.012f, 0.16f},
         -12.0f,
         Finish::Metal},
        {"BipodRight",
         kBox,
         {0.02f, -0.05f, 0.44f},
         {0.012f, 0.012f, 0.16f},
         -12.0f,
         Finish::Metal},
        {"Stock", kBox, {0.0f, -0.01f, -0.26f}, {0.06f, 0.09f, 0.18f}, 0.0f, Finish::Dark}},
       0.58f},
      // Sniper: the longest barrel, a tall stock and its scope on rings over the receiver.
      {{{"Receiver", kBox, {0.0f, 0.0f, 0.0f}, {0.045f, 0.06f, 0.32f}, 0.0f, Finish::Olive},
        {"Barrel", kTube, {0.0f, 0.008f, 0.46f}, {0.02f, 0.02f, 0.44f}, 0.0f, Finish::Dark},
        {"Stock", kBox, {0.0f, -0.035f, -0.30f}, {0.045f, 0.11f, 0.30f}, 4.0f, Finish::Olive},
        {"Magazine", kBox, {0.0f, -0.06f, 0.04f}, {0.03f, 0.05f, 0.06f}, 0.0f, Finish::Dark},
        {"Scope", kTube, {0.0f, 0.075f, 0.02f}, {0.045f, 0.045f, 0.26f}, 0.0f, Finish::Dark},
        {"ScopeLens", kTube, {0.0f, 0.075f, 0.155f}, {0.05f, 0.05f, 0.012f}, 0.0f, Finish::Glass},
        {"ScopeRingFront", kBox, {0.0f, 0.045f, 0.08f}, {0.03f, 0.03f, 0.02f}, 0.0f, Finish::Metal},
        {"ScopeRingBack", kBox, {0.0f, 0.045f, -0.05f}, {0.03f, 0.03f, 0.02f}, 0.0f, Finish::Metal},
        {"Bolt", kBox, {0.04f, 0.01f, -0.07f}, {0.04f, 0.015f, 0.015f}, 0.0f, Finish::Metal}},
       0.68f},
  }};
  return all;
}

}  // namespace

SceneObject& buildGunModel(SceneObject& gun, int index) {
  const Model& model = models()[static_cast<std::size_t>(index >= 0 && index < kGuns ? index : 0)];
  SceneObject& parts = gun.createChild("Model");
  for (const Part& p : model.parts) {
    SceneObject& piece = parts.createChild(p.name);
    piece.setLocalPosition(p.at);
    if (p.shape == kTube) {
      // Laid along the barrel: the cylinder's height (2 units) becomes the part's length.
      piece.setLocalEulerAngles(Vec3(90.0f + p.pitch, 0.0f, 0.0f));
      piece.setLocalScale(Vec3(p.size.x, p.size.z / 2.0f, p.size.y));
    } else {
      piece.setLocalEulerAngles(Vec3(p.pitch, 0.0f, 0.0f));
      piece.setLocalScale(p.size);
    }
    piece.addComponent<platform::MeshRenderer>(p.shape, finish(p.finish)).setCastShadows(false);
  }
  SceneObject& muzzle = gun.createChild("Muzzle");
  muzzle.setLocalPosition(Vec3(0.0f, 0.01f, model.muzzle));
  return muzzle;
}

}  // namespace scenes
