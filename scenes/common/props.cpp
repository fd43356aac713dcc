/*
 * Builds props from box children with fixed local places and sizes: paint() makes a material,
 * block() adds one box, and the figure and helicopter builders are lists of such calls. The hull's
 * constants place the walls, the lining and the door together, so moving an edge of the opening
 * moves the door with it. The bench, nose, tail and skids also carry plain numbers of their own
 * and need checking by hand when the hull changes.
 */
#include "scenes/common/props.hpp"

#include <utility>

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"

namespace scenes {

using platform::SceneObject;
using platform::Vec3;

namespace {
// Colours that stay the same whatever suit a figure wears; only the seated figure has the pack.
constexpr platform::Color kSkin{0.86f, 0.68f, 0.52f, 1.0f};
constexpr platform::Color kBoots{0.17f, 0.14f, 0.12f, 1.0f};
constexpr platform::Color kHelmet{0.26f, 0.31f, 0.20f, 1.0f};
constexpr platform::Color kPack{0.36f, 0.31f, 0.22f, 1.0f};
// The hull: the cabin runs from z -2.8 to 2, its floor at 0.35 and roof at 2.2, 2.7 wide.
constexpr float kFloor = 0.35f;
constexpr float kRoof = 2.2f;
// The side walls are centred on this x and 0.1 thick, so they fill 1.3 to 1.4.
constexpr float kHalfWidth = 1.35f;
constexpr float kAft = -2.8f;
constexpr float kFore = 2.0f;
// The door opening on the right side.
constexpr float kDoorAft = -0.2f;
constexpr float kDoorFore = 1.2f;
constexpr float kDoorTop = 1.95f;
}  // namespace

// Each call makes a separate material, even under a name used before, so two figures in the same
// suit do not share their cloth.
std::shared_ptr<platform::Material> paint(std::string name, platform::Color color) {
  return std::make_shared<platform::Material>(std::move(name), color);
}

// `at` is the box's centre. The size becomes the object's own scale, which would stretch anything
// hung under it, so a prop's parts are siblings under its root.
SceneObject& block(SceneObject& parent, std::string name, Vec3 at, Vec3 size,
                   const std::shared_ptr<platform::Material>& material) {
  SceneObject& o = parent.createChild(std::move(name));
  o.setLocalPosition(at);
  o.setLocalScale(size);
  o.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, material);
  return o;
}

SceneObject& figure(SceneObject& parent, std::string name, platform::Color suit) {
  SceneObject& root = parent.createChild(std::move(name));
  const auto cloth = paint("agent-suit", suit);
  const auto skin = paint("agent-skin", kSkin);
  const auto boots = paint("agent-boots", kBoots);
  // "Legs" is the left leg alone here, but both thighs on the seated figure. The cloth pieces have
  // to keep the names in kClothParts to be found by that list.
  block(root, "Legs", {-0.1f, 0.47f, 0.0f}, {0.16f, 0.86f, 0.2f}, cloth);
  block(root, "LegRight", {0.1f, 0.47f, 0.0f}, {0.16f, 0.86f, 0.2f}, cloth);
  block(root, "BootLeft", {-0.1f, 0.05f, 0.04f}, {0.17f, 0.1f, 0.27f}, boots);
  block(root, "BootRight", {0.1f, 0.05f, 0.04f}, {0.17f, 0.1f, 0.27f}, boots);
  block(root, "Torso", {0.0f, 1.2f, 0.0f}, {0.46f, 0.6f, 0.28f}, cloth);
  block(root, "ArmLeft", {-0.3f, 1.18f, 0.0f}, {0.12f, 0.56f, 0.13f}, cloth);
  block(root, "ArmRight", {0.3f, 1.18f, 0.0f}, {0.12f, 0.56f, 0.13f}, cloth);
  block(root, "Head", {0.0f, 1.62f, 0.0f}, {0.24f, 0.27f, 0.25f}, skin);
  // Overlaps the head, whose top is at 1.755: the helmet fills 1.725 to 1.815, which gives the
  // figure its height.
  block(root, "Helmet", {0.0f, 1.77f, -0.01f}, {0.28f, 0.09f, 0.3f},
        paint("agent-helmet", kHelmet));
  return root;
}

SceneObject& seatedFigure(SceneObject& parent, std::string name, platform::Color suit) {
  SceneObject& root = parent.createChild(std::move(name));
  const auto cloth = paint("agent-suit", suit);
  const auto skin = paint("agent-skin", kSkin);
  // Both thighs in one slab. Its underside, at 0.445, meets the bench, whose top is 0.45 over the
  // cabin floor.
  block(root, "Legs", {0.0f, 0.52f, 0.2f}, {0.36f, 0.15f, 0.46f}, cloth);
  block(root, "Shins", {0.0f, 0.24f, 0.41f}, {0.34f, 0.44f, 0.14f}, cloth);
  block(root, "Boots", {0.0f, 0.04f, 0.47f}, {0.36f, 0.08f, 0.26f}, paint("agent-boots", kBoots));
  block(root, "Torso", {0.0f, 0.86f, -0.02f}, {0.44f, 0.56f, 0.26f}, cloth);
  block(root, "ArmLeft", {-0.27f, 0.82f, 0.04f}, {0.11f, 0.4f, 0.12f}, cloth);
  block(root, "ArmRight", {0.27f, 0.82f, 0.04f}, {0.11f, 0.4f, 0.12f}, cloth);
  block(root, "Hands", {0.0f, 0.64f, 0.3f}, {0.42f, 0.08f, 0.12f}, skin);
  block(root, "Pack", {0.0f, 0.86f, -0.2f}, {0.38f, 0.48f, 0.14f}, paint("agent-pack", kPack));
  block(root, "Head", {0.0f, 1.29f, 0.0f}, {0.22f, 0.26f, 0.24f}, skin);
  block(root, "Helmet", {0.0f, 1.43f, -0.01f}, {0.26f, 0.09f, 0.28f},
        paint("agent-helmet", kHelmet));
  return root;
}

SceneObject& helicopter(SceneObject& root) {
  const auto body = paint("heli-body", {0.30f, 0.36f, 0.24f, 1.0f});
  const auto inside = paint("heli-inside", {0.70f, 0.70f, 0.62f, 1.0f});
  const auto dark = paint("heli-dark", {0.16f, 0.17f, 0.15f, 1.0f});
  const auto glass = paint("heli-glass", {0.42f, 0.56f, 0.66f, 1.0f});
  // With the constants above: 4.8 long, centred on z -0.4, the walls 1.85 high.
  const float length = kFore - kAft;
  const float middle = (kFore + kAft) / 2.0f;
  const float wall = kRoof - kFloor;
  // The cabin: slabs that meet, so it is closed from inside as well as out.
  block(root, "Floor", {0.0f, kFloor - 0.05f, middle}, {2.0f * kHalfWidth, 0.1f, length}, inside);
  // The roof's underside lies at kRoof and the floor's top at kFloor, so neither slab takes height
  // from the cabin.
  block(root, "Roof", {0.0f, kRoof + 0.06f, middle}, {2.0f * kHalfWidth, 0.12f, length}, body);
  block(root, "WallLeft", {-kHalfWidth, kFloor + wall / 2.0f, middle}, {0.1f, wall, length}, body);
  block(root, "WallBack", {0.0f, kFloor + wall / 2.0f, kAft}, {2.0f * kHalfWidth, wall, 0.1f},
        body);
  // The right wall, round the door's opening.
  block(root, "WallAft", {kHalfWidth, kFloor + wall / 2.0f, (kAft + kDoorAft) / 2.0f},
        {0.1f, wall, kDoorAft - kAft}, body);
  block(root, "WallFore", {kHalfWidth, kFloor + wall / 2.0f, (kDoorFore + kFore) / 2.0f},
        {0.1f, wall, kFore - kDoorFore}, body);
  // With 2.6 of wall aft and 0.8 fore, this strip of 0.25 leaves an opening 1.4 wide and 1.6 high.
  block(root, "WallOverDoor",
        {kHalfWidth, (kDoorTop + kRoof) / 2.0f, (kDoorAft + kDoorFore) / 2.0f},
        {0.1f, kRoof - kDoorTop, kDoorFore - kDoorAft}, body);
  // A light lining inside, so the cabin reads in the shade of its own roof.
  const float lined = kHalfWidth - 0.07f;
  block(root, "Lining", {0.0f, kRoof - 0.02f, middle}, {2.0f * lined, 0.04f, length - 0.1f},
        inside);
  // Centred at 1.28 and 0.04 thick, a side lining fills 1.26 to 1.30 and so just touches the
  // wall's inner face.
  block(root, "LiningLeft", {-lined, kFloor + wall / 2.0f, middle}, {0.04f, wall, length - 0.1f},
        inside);
  block(root, "LiningBack", {0.0f, kFloor + wall / 2.0f, kAft + 0.07f}, {2.0f * lined, wall, 0.04f},
        inside);
  // The 0.1 taken off the length ends the lining 0.05 short on both sides: from z -2.75, the back
  // wall's inner face, to -0.25, just behind the door's edge.
  block(root, "LiningAft", {lined, kFloor + wall / 2.0f, (kAft + kDoorAft) / 2.0f},
        {0.04f, wall, kDoorAft - kAft - 0.1f}, inside);
  block(root, "LiningFore", {lined, kFloor + wall / 2.0f, (kDoorFore + kFore) / 2.0f},
        {0.04f, wall, kFore - kDoorFore - 0.1f}, inside);
  // The bench and its back along the left wall.
  const auto seat = paint("heli-seat", {0.46f, 0.30f, 0.20f, 1.0f});
  // Runs from z -2.1 to 1.5, under the three places of kCabinSeats at -1.3, -0.3 and 0.7.
  block(root, "Bench", {-1.0f, kFloor + 0.41f, -0.3f}, {0.5f, 0.08f, 3.6f}, seat);
  block(root, "BenchBack", {-1.22f, kFloor + 0.85f, -0.3f}, {0.06f, 0.7f, 3.6f}, seat);
  // The front: a bulkhead with the windscreen into the cockpit, and the nose round it.
  block(root, "Bulkhead", {0.0f, kFloor + 0.45f, kFore}, {2.0f * kHalfWidth, 0.9f, 0.1f}, body);
  // Starts at y 1.25, where the bulkhead ends, and reaches 2.21, just past the roof's underside,
  // so no gap shows above or below it.
  block(root, "Windscreen", {0.0f, kFloor + 1.38f, kFore + 0.02f}, {2.5f, 0.96f, 0.06f}, glass);
  block(root, "Nose", {0.0f, 0.85f, kFore + 0.75f}, {2.3f, 1.1f, 1.5f}, body);
  block(root, "NoseGlass", {0.0f, 1.62f, kFore + 0.55f}, {2.2f, 0.45f, 1.1f}, glass);
  // The tail boom, its fin and rotor.
  block(root, "Tail", {0.0f, 1.6f, kAft - 2.3f}, {0.55f, 0.55f, 4.6f}, body);
  // The boom's top is at 1.875 and the fin's foot at 1.65, so the fin is sunk into the boom.
  block(root, "Fin", {0.0f, 2.25f, kAft - 4.4f}, {0.1f, 1.2f, 0.8f}, body);
  block(root, "TailRotor", {0.12f, 2.3f, kAft - 4.5f}, {0.04f, 1.5f, 0.12f}, dark);
  // The mast and the two blades.
  block(root, "Mast", {0.0f, kRoof + 0.3f, -0.2f}, {0.18f, 0.4f, 0.18f}, dark);
  // Each bar is centred on the mast and reaches 4.5 to both sides. Its underside, at 2.695, just
  // enters the mast's top at 2.7.
  block(root, "Rotor", {0.0f, kRoof + 0.52f, -0.2f}, {9.0f, 0.05f, 0.3f}, dark);
  block(root, "Rotor2", {0.0f, kRoof + 0.52f, -0.2f}, {0.3f, 0.05f, 9.0f}, dark);
  // Skids on struts.
  for (const float x : {-1.1f, 1.1f}) {
    block(root, x < 0.0f ? "SkidLeft" : "SkidRight", {x, 0.04f, -0.3f}, {0.1f, 0.08f, 4.0f}, dark);
    for (const float z : {-1.4f, 0.8f})
      block(root, "Strut", {x, kFloor / 2.0f, z}, {0.08f, kFloor, 0.08f}, dark);
  }
  return root;
}

// The rail stands at the centre of the opening, so the shut door is at local zero and a slide is
// an offset from there, in the rail's unscaled units.
SceneObject& helicopterDoor(SceneObject& heli) {
  SceneObject& rail = heli.createChild("DoorRail");
  rail.setLocalPosition(
      {kHalfWidth + 0.04f, (kFloor + kDoorTop) / 2.0f, (kDoorAft + kDoorFore) / 2.0f});
  SceneObject& door =
      block(rail, "Door", {0.0f, 0.0f, 0.0f}, {0.05f, kDoorTop - kFloor, kDoorFore - kDoorAft},
            paint("heli-door", {0.26f, 0.32f, 0.21f, 1.0f}));
  door.setActive(false);
  return door;
}

}  // namespace scenes
