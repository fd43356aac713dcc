/*
 * Builds the benchmark scene in one pass: the world and its weather, the player with the camera as
 * its child, the soldiers stamped from one template, and last the HUD line. One layout serves both
 * the terrain and the player's landing spot, so the two agree. The soldiers' places and headings
 * come from their index alone, with nothing random, so they are the same at every build.
 */
#include "scenes/bench_mission.hpp"

#include <cmath>
#include <string>

#include "platform/ai/enemy_parts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/template.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace scenes {

void buildDenseMission(platform::Engine& e) {
  using namespace platform;
  const WorldLayout& layout = worldLayout(3);
  buildWorld(e, layout);
  // The air the snowy world asks for.
  auto& air = e.createObject("Air").addComponent<Atmosphere>();
  air.setFog({0.78f, 0.82f, 0.88f, 1.0f}, 25.0f, 120.0f);
  air.setSnowfall(0.7f);
  SceneObject& player = e.createObject("Player");
  player.setTag("Player");
  const Vec3 start = layout.startPoints[1];
  player.setLocalPosition({start.x, worldGroundHeight(layout, start.x, start.z), start.z});
  player.addComponent<MinimapMarker>(MarkerKind::Player, "player", kColorWhite);
  SceneObject& eye = e.createObject("Main Camera", &player);
  eye.setTag(std::string(Camera::kMainCameraTag));
  // Relative to the player, its parent, whose origin was put at ground height.
  eye.setLocalPosition({0.0f, 1.7f, 0.0f});
  eye.setLocalEulerAngles({8.0f, 0.0f, 0.0f});
  eye.addComponent<Camera>().setClearColor({0.62f, 0.70f, 0.80f, 1.0f});

  const Template soldier = enemyTemplate("Enemy");
  for (int i = 0; i < kDenseMissionEnemies; ++i) {
    // Ten rings of twenty, from 8 m to 35 m out around the battlefield's middle.
    const float a =
        6.2831853f * static_cast<float>(i % 20) / 20.0f + 0.3f * static_cast<float>(i / 20);
    // The quotient is the ring and the remainder the place in it: i = 45 is place 5 of ring 2, so
    // r = 14 and a = 1.57 + 0.6. The 0.3 a ring keeps soldiers of neighbouring rings from standing
    // in line.
    const float r = 8.0f + 3.0f * static_cast<float>(i / 20);
    SceneObject& enemy =
        e.instantiate(soldier, {r * std::cos(a), 0.0f, r * std::sin(a)},
                      quatFromEuler({0.0f, static_cast<float>(i * 37 % 360), 0.0f}));
    enemy.addComponent<MinimapMarker>(MarkerKind::Enemy, "enemy", Color{0.9f, 0.2f, 0.2f, 1.0f});
  }
  SceneObject& canvas = e.createObject("Hud");
  canvas.addComponent<Canvas>();
  SceneObject& line = e.createObject("Enemies", &canvas);
  auto& rect = line.addComponent<LayoutRect>();
  rect.setAnchoredPosition({0.0f, 480.0f});
  rect.setSizeDelta({800.0f, 80.0f});
  // The number is written out and does not follow kDenseMissionEnemies.
  line.addComponent<Text>().setText("Enemies left: 200");
  line.getComponent<Text>()->setFontSize(48);
}

}  // namespace scenes
