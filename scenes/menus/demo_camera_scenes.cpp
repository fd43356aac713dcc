// "Scene 1" and "Scene 2", the two demonstration camera scenes: one small landing zone (a helipad
// with a helicopter whose rotor turns, crates, barrels and a watchtower) seen through the camera
// of each scene, at two times of day. Each camera carries its scene's switch, and the scene's one
// button fades over to the other. They stand outside the game's flow: a tester opens them by name.

#include <memory>
#include <string>

#include "cinematics/rotator.hpp"
#include "menus/main_cam_scene1.hpp"
#include "menus/main_cam_scene2.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animation_curve.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

namespace {

using platform::Color;
using platform::PrimitiveShape;
using platform::SceneObject;
using platform::Vec3;

// How one of the two scenes looks at the landing zone.
struct Shot {
  const char* canvasName;
  const char* title;
  const char* caption;
  Vec3 cameraAt;
  Vec3 cameraAngles;  // pitch (down), yaw, roll in degrees
  Color sky;
  Vec3 sunAngles;
  Color sunColor;
  float sunIntensity;
  // The button to the other scene, and the camera switch's operation it is bound to.
  const char* buttonName;
  const char* buttonText;
  const char* operation;
};

// Scene 1: mid-morning, standing off the pad's tail side, the helicopter at eye level and the
// watchtower off to the left.
constexpr Shot kMorning{"Scene1",
                        "SCENE 1",
                        "MORNING AT THE LANDING ZONE",
                        {-3.0f, 1.7f, -12.0f},
                        {4.0f, 14.0f, 0.0f},
                        {0.55f, 0.72f, 0.90f, 1.0f},
                        {45.0f, -30.0f, 0.0f},
                        {1.0f, 0.97f, 0.90f, 1.0f},
                        1.0f,
                        "BtnOpenScene2",
                        "TO SCENE 2",
                        "OpenScene2Button"};
// Scene 2: dusk, looking down on the pad from the watchtower.
constexpr Shot kDusk{"Scene2",
                     "SCENE 2",
                     "DUSK FROM THE WATCHTOWER",
                     {-8.0f, 8.5f, 8.0f},
                     {24.0f, 135.0f, 0.0f},
                     {0.86f, 0.52f, 0.34f, 1.0f},
                     {14.0f, 110.0f, 0.0f},
                     {1.0f, 0.70f, 0.45f, 1.0f},
                     0.8f,
                     "BtnOpenScene1",
                     "TO SCENE 1",
                     "OpenScene1Button"};

// Seconds the rotor takes to reach its full turn, and its turn per frame at full speed, degrees.
constexpr float kRotorSpinUpSeconds = 3.0f;
constexpr float kRotorDegreesPerFrame = 14.0f;

SceneObject& shape(platform::Engine& engine, SceneObject* parent, const std::string& name,
                   PrimitiveShape kind, Vec3 at, Vec3 scale, Color color) {
  SceneObject& o = engine.createObject(name, parent);
  o.setLocalPosition(at);
  o.setLocalScale(scale);
  o.addComponent<platform::MeshRenderer>(kind, std::make_shared<platform::Material>(name, color));
  return o;
}

void buildHelicopter(platform::Engine& engine) {
  constexpr Color kHull{0.38f, 0.46f, 0.32f, 1.0f};
  constexpr Color kGlass{0.30f, 0.45f, 0.55f, 1.0f};
  constexpr Color kMetal{0.18f, 0.18f, 0.20f, 1.0f};
  SceneObject& heli = engine.createObject("Helicopter");
  heli.setLocalPosition({0.0f, 0.0f, 0.0f});
  shape(engine, &heli, "Hull", PrimitiveShape::Sphere, {0.0f, 1.5f, 0.3f}, {2.2f, 1.8f, 4.2f},
        kHull);
  shape(engine, &heli, "Cockpit", PrimitiveShape::Sphere, {0.0f, 1.8f, 1.7f}, {1.6f, 1.1f, 1.6f},
        kGlass);
  shape(engine, &heli, "TailBoom", PrimitiveShape::Box, {0.0f, 1.8f, -3.6f}, {0.4f, 0.4f, 4.2f},
        kHull);
  shape(engine, &heli, "TailFin", PrimitiveShape::Box, {0.0f, 2.4f, -5.5f}, {0.12f, 1.2f, 0.8f},
        kHull);
  for (float side : {-1.0f, 1.0f}) {
    const std::string name = side < 0.0f ? "Left" : "Right";
    shape(engine, &heli, name + "Skid", PrimitiveShape::Box, {0.95f * side, 0.1f, 0.3f},
          {0.14f, 0.14f, 4.0f}, kMetal);
    shape(engine, &heli, name + "Strut", PrimitiveShape::Box, {0.8f * side, 0.45f, 0.3f},
          {0.1f, 0.7f, 0.1f}, kMetal);
  }
  shape(engine, &heli, "Mast", PrimitiveShape::Cylinder, {0.0f, 2.55f, 0.3f}, {0.2f, 0.3f, 0.2f},
        kMetal);
  // The blades turn about the mast, spinning up as the scene opens.
  SceneObject& rotor = engine.createObject("Rotor", &heli);
  rotor.setLocalPosition({0.0f, 2.8f, 0.3f});
  shape(engine, &rotor, "BladeA", PrimitiveShape::Box, {0.0f, 0.0f, 0.0f}, {9.0f, 0.05f, 0.35f},
        kMetal);
  shape(engine, &rotor, "BladeB", PrimitiveShape::Box, {0.0f, 0.0f, 0.0f}, {0.35f, 0.05f, 9.0f},
        kMetal);
  auto& spin = rotor.addComponent<game::Rotator>();
  spin.curve = platform::AnimationCurve::linear(0.0f, 0.0f, kRotorSpinUpSeconds, 1.0f);
  spin.speed = kRotorDegreesPerFrame;
}

void buildWatchtower(platform::Engine& engine) {
  constexpr Color kWood{0.45f, 0.32f, 0.20f, 1.0f};
  SceneObject& tower = engine.createObject("Watchtower");
  tower.setLocalPosition({-9.0f, 0.0f, 9.0f});
  for (float x : {-1.2f, 1.2f}) {
    for (float z : {-1.2f, 1.2f})
      shape(engine, &tower, "Leg", PrimitiveShape::Cylinder, {x, 3.0f, z}, {0.25f, 3.0f, 0.25f},
            kWood);
  }
  shape(engine, &tower, "Floor", PrimitiveShape::Box, {0.0f, 6.1f, 0.0f}, {3.2f, 0.2f, 3.2f},
        kWood);
  shape(engine, &tower, "Roof", PrimitiveShape::Box, {0.0f, 8.6f, 0.0f}, {3.6f, 0.2f, 3.6f},
        {0.30f, 0.22f, 0.15f, 1.0f});
}

// The landing zone both cameras look at.
void buildLandingZone(platform::Engine& engine) {
  shape(engine, nullptr, "Ground", PrimitiveShape::Box, {0.0f, -0.05f, 0.0f},
        {400.0f, 0.1f, 400.0f}, {0.36f, 0.50f, 0.27f, 1.0f});
  shape(engine, nullptr, "Helipad", PrimitiveShape::Cylinder, {0.0f, 0.03f, 0.0f},
        {9.0f, 0.03f, 9.0f}, {0.42f, 0.42f, 0.40f, 1.0f});
  constexpr Color kPaint{0.92f, 0.92f, 0.86f, 1.0f};
  shape(engine, nullptr, "PadMarkLeft", PrimitiveShape::Box, {-1.4f, 0.07f, 3.0f},
        {0.5f, 0.02f, 3.0f}, kPaint);
  shape(engine, nullptr, "PadMarkRight", PrimitiveShape::Box, {1.4f, 0.07f, 3.0f},
        {0.5f, 0.02f, 3.0f}, kPaint);
  shape(engine, nullptr, "PadMarkBar", PrimitiveShape::Box, {0.0f, 0.07f, 3.0f},
        {2.3f, 0.02f, 0.5f}, kPaint);
  buildHelicopter(engine);
  constexpr Color kCrate{0.62f, 0.45f, 0.25f, 1.0f};
  shape(engine, nullptr, "Crate", PrimitiveShape::Box, {6.0f, 0.5f, 3.0f}, Vec3(1.0f), kCrate);
  shape(engine, nullptr, "Crate", PrimitiveShape::Box, {7.2f, 0.5f, 3.4f}, Vec3(1.0f), kCrate);
  shape(engine, nullptr, "Crate", PrimitiveShape::Box, {6.6f, 1.5f, 3.2f}, Vec3(1.0f), kCrate);
  constexpr Color kBarrel{0.55f, 0.20f, 0.16f, 1.0f};
  shape(engine, nullptr, "Barrel", PrimitiveShape::Cylinder, {4.6f, 0.6f, -3.6f},
        {0.8f, 0.6f, 0.8f}, kBarrel);
  shape(engine, nullptr, "Barrel", PrimitiveShape::Cylinder, {5.5f, 0.6f, -2.8f},
        {0.8f, 0.6f, 0.8f}, kBarrel);
  buildWatchtower(engine);
}

// The landing zone, its light and the camera of `shot`; returns the camera's object for the
// scene's switch.
SceneObject& buildShot(platform::Engine& engine, const Shot& shot) {
  buildLandingZone(engine);
  SceneObject& sun = engine.createObject("Sun");
  sun.setLocalEulerAngles(shot.sunAngles);
  auto& light = sun.addComponent<platform::Light>(platform::LightKind::Directional);
  light.setColor(shot.sunColor);
  light.setIntensity(shot.sunIntensity);
  light.setCastsShadows(true);

  SceneObject& eye = engine.createObject("Main Camera");
  eye.setTag(std::string(platform::Camera::kMainCameraTag));
  eye.setLocalPosition(shot.cameraAt);
  eye.setLocalEulerAngles(shot.cameraAngles);
  eye.addComponent<platform::Camera>().setClearColor(shot.sky);
  return eye;
}

// The scene's name at the top and its one button in the bottom right; no backdrop, so the
// landing zone shows through.
void buildOverlay(platform::Engine& engine, const Shot& shot, platform::Component& cameraSwitch) {
  SceneObject& root = screenCanvas(engine, shot.canvasName);
  label(root, "Title", {460, 940, 1000, 100}, shot.title, theme::Type::Title);
  label(root, "Caption", {460, 870, 1000, 60}, shot.caption, theme::Type::Body);
  button(root, shot.buttonName, {1460, 60, 400, 120}, shot.buttonText, cameraSwitch,
         shot.operation);
}

}  // namespace

void buildDemoScene1(platform::Engine& engine) {
  auto& cameraSwitch = buildShot(engine, kMorning).addComponent<game::MainCamScene1>();
  buildOverlay(engine, kMorning, cameraSwitch);
}

void buildDemoScene2(platform::Engine& engine) {
  auto& cameraSwitch = buildShot(engine, kDusk).addComponent<game::MainCamScene2>();
  buildOverlay(engine, kDusk, cameraSwitch);
}

}  // namespace scenes
