// What the mission fights over: the enemy spawner with each mode's soldiers and spawn points, the
// bombs of the bomb mode, the win check, the mission layouts with the player's start points, and
// the health packs.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_modes.hpp"
#include "mission/bomb_difuse_script.hpp"
#include "mission/child_counter.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/level_manager.hpp"
#include "mission/player_health_or_amo_script.hpp"
#include "mission/remove_body.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/ai/enemy_parts.hpp"
#include "platform/ai/squad.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/template.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/image.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/level_table.hpp"
#include "scenes/gameplay/patrol_route.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec3;

// A point of the battlefield at its ground, facing the players' landing zone in the south.
SceneObject& groundPoint(SceneObject& parent, std::string name, const WorldLayout& layout, Vec3 at,
                         float lift = 0.0f) {
  SceneObject& point = parent.createChild(std::move(name));
  point.setPosition(Vec3(at.x, worldGroundHeight(layout, at.x, at.z) + lift, at.z));
  const float yaw = std::atan2(0.0f - at.x, -35.0f - at.z) * 180.0f / 3.14159265f;
  point.setEulerAngles(Vec3(0.0f, yaw, 0.0f));
  return point;
}

// A soldier of `kind`, with a blip on the mini-map, whose body takes the whole soldier away when
// it is removed, so the spawner sees it gone.
platform::Template soldierTemplate(const platform::EnemyKind& kind) {
  platform::Template parts = platform::enemyTemplate(kind.name, kind);
  return platform::Template{kind.name, [build = parts.build](SceneObject& root) {
                              build(root);
                              root.addComponent<PatrolRoute>();
                              // Whichever comes out first may lead the battlefield's squad.
                              root.addComponent<platform::SquadCaptain>();
                              root.addComponent<platform::SquadFollower>();
                              root.addComponent<platform::MinimapMarker>(
                                  platform::MarkerKind::Enemy, "marker-enemy",
                                  platform::Color{0.9f, 0.2f, 0.2f, 1.0f});
                              SceneObject& corpse = *root.findChild("Body");
                              auto& removal = corpse.addComponent<game::RemoveBody>();
                              removal.IsParent = true;
                              removal.parentObj = root;
                            }};
}

// A bomb: a crate with a blinking light, defused by standing at it.
platform::Template bombTemplate(std::string name, platform::Color casing) {
  return platform::Template{
      name, [casing](SceneObject& root) {
        auto material = std::make_shared<platform::Material>("bomb", casing);
        SceneObject& body = root.createChild("Casing");
        body.setLocalPosition(Vec3(0.0f, 0.3f, 0.0f));
        body.setLocalScale(Vec3(0.8f, 0.6f, 0.5f));
        body.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box,
                                                  std::move(material));
        auto& zone = root.addComponent<platform::BoxCollider>(Vec3(2.4f, 2.0f, 2.4f));
        zone.setCenter(Vec3(0.0f, 1.0f, 0.0f));
        zone.setTrigger(true);
        root.addComponent<game::BombDifuseScript>();
        root.addComponent<platform::MinimapMarker>(platform::MarkerKind::Bomb, "marker-bomb",
                                                   platform::Color{1.0f, 0.8f, 0.1f, 1.0f})
            .pinToEdge = true;
      }};
}

// Up to `count` spots for a mission's own cover between the landing zone and the enemies, each
// clear of every gameplay point and of the others, tried in the same order on every run.
std::vector<Vec3> coverSpots(const WorldLayout& layout, int count) {
  constexpr float kClearance = 3.5f;
  std::vector<Vec3> taken(layout.startPoints.begin(), layout.startPoints.end());
  taken.insert(taken.end(), layout.spawnPoints.begin(), layout.spawnPoints.end());
  taken.insert(taken.end(), layout.bombPoints.begin(), layout.bombPoints.end());
  taken.insert(taken.end(), layout.healthPoints.begin(), layout.healthPoints.end());
  const auto clear = [&](Vec3 p) {
    for (Vec3 q : taken) {
      if (std::hypot(p.x - q.x, p.z - q.z) < kClearance)
        return false;
    }
    return true;
  };
  std::vector<Vec3> out;
  for (float z = -29.0f; z <= -17.0f && static_cast<int>(out.size()) < count; z += 4.0f) {
    for (float x : {-4.0f, 4.0f, -9.0f, 9.0f, -14.0f, 14.0f, 0.0f}) {
      const Vec3 p(x, 0.0f, z);
      if (static_cast<int>(out.size()) < count && clear(p)) {
        out.push_back(p);
        taken.push_back(p);
      }
    }
  }
  return out;
}

void addHealthPack(SceneObject& parent, const WorldLayout& layout, Vec3 at, int index) {
  SceneObject& pack = groundPoint(parent, "HealthPack" + std::to_string(index), layout, at);
  static const auto red =
      std::make_shared<platform::Material>("health", platform::Color{0.85f, 0.1f, 0.1f, 1.0f});
  SceneObject& box = pack.createChild("Box");
  box.setLocalPosition(Vec3(0.0f, 0.25f, 0.0f));
  box.setLocalScale(Vec3(0.6f, 0.5f, 0.6f));
  box.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, red);
  pack.addComponent<platform::MinimapMarker>(platform::MarkerKind::Pickup, "marker-health",
                                             platform::Color{0.2f, 0.9f, 0.3f, 1.0f});
  // The pickup removes its parent, the whole pack.
  SceneObject& trigger = pack.createChild("Pickup");
  auto& zone = trigger.addComponent<platform::BoxCollider>(Vec3(1.6f, 2.0f, 1.6f));
  zone.setCenter(Vec3(0.0f, 1.0f, 0.0f));
  zone.setTrigger(true);
  // On a child, so that sound off mutes the pack without taking it away.
  auto& sound = trigger.createChild("PickupSound").addComponent<platform::SoundSource>();
  sound.setClip(platform::kClickClip);
  sound.setPlayOnAwake(false);
  trigger.addComponent<game::PlayerHealthOrAmoScript>();
}

}  // namespace

SceneObject& buildSpawning(platform::Engine& engine, const GameplayHud& hud) {
  SceneObject& root = engine.createObject("SpawnPointScript");
  auto& spawner = root.addComponent<game::EnemySpawner>();
  // Off until the mission manager turns the win check on.
  root.addComponent<game::ChildCounter>().setEnabled(false);

  SceneObject& points = engine.createObject("EnemySpawnPoints");
  for (int m = 0; m < kWorldCount; ++m) {
    const WorldLayout& layout = worldLayouts()[static_cast<std::size_t>(m)];
    game::EneimesGroup group;
    for (const platform::EnemyKind& kind : enemyKinds(m))
      group.EnemesTemplateObjects.push_back(soldierTemplate(kind));
    for (std::size_t k = 0; k < layout.spawnPoints.size(); ++k) {
      group.EnemiesInstantiateObjPoint.emplace_back(
          groundPoint(points, "M" + std::to_string(m + 1) + "-Spawn" + std::to_string(k), layout,
                      layout.spawnPoints[k]));
    }
    spawner.eneimesGroupClass.push_back(std::move(group));
  }
  // The first draw compares against this name; no point carries it.
  spawner.tempPoint = points.createChild("NoEnemyPointYet");

  // Only the bomb mode's battlefield has bomb points.
  SceneObject& bombPoints = engine.createObject("BombPoints");
  for (const WorldLayout& layout : worldLayouts()) {
    for (std::size_t k = 0; k < layout.bombPoints.size(); ++k) {
      spawner.BombInstatitePointArray.emplace_back(
          groundPoint(bombPoints, std::string(layout.sceneName) + "-Bomb" + std::to_string(k),
                      layout, layout.bombPoints[k]));
    }
  }
  spawner.TemPointForBombObj = bombPoints.createChild("NoBombPointYet");
  spawner.BombTemplates = {bombTemplate("BombOlive", {0.30f, 0.36f, 0.22f, 1.0f}),
                           bombTemplate("BombGrey", {0.40f, 0.40f, 0.42f, 1.0f})};
  spawner.BombImage = hud.bombBarObject;
  return root;
}

void buildLayouts(platform::Engine& engine, game::LevelManager& levels, SceneObject& player) {
  levels.Player = player;
  static const auto crate = std::make_shared<platform::Material>(
      "layout-crate", platform::Color{0.5f, 0.4f, 0.25f, 1.0f});
  for (int m = 0; m < kWorldCount; ++m) {
    const WorldLayout& layout = worldLayouts()[static_cast<std::size_t>(m)];
    game::Levels mode;
    SceneObject& layouts = engine.createObject("Layouts" + std::to_string(m + 1));
    // Each mission adds cover of its own in front of the landing zone: one more crate every
    // second mission, on alternating sides, so later missions are fought from more cover.
    for (int l = 1; l <= kMissionsPerMode; ++l) {
      SceneObject& level =
          layouts.createChild("Mission" + std::to_string(m + 1) + "-" + std::to_string(l));
      level.setActive(false);
      const std::vector<Vec3> spots = coverSpots(layout, 1 + l / 2);
      for (std::size_t c = 0; c < spots.size(); ++c) {
        SceneObject& box = groundPoint(level, "Cover" + std::to_string(c), layout, spots[c], 0.6f);
        box.setLocalScale(Vec3(1.6f, 1.2f, 0.8f));
        box.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, crate);
        box.addComponent<platform::BoxCollider>();
      }
      mode.ModeLevels.emplace_back(level);
    }
    for (std::size_t k = 0; k < layout.startPoints.size(); ++k) {
      // The capsule's centre stands half its height over the ground.
      mode.SpawnPoint.emplace_back(
          groundPoint(layouts, "Start" + std::to_string(m + 1) + "-" + std::to_string(k), layout,
                      layout.startPoints[k], 0.95f));
    }
    // The level manager places the player at its start; standing on the played mode's first
    // start point, it is on the ground from the first frame whichever starts first.
    const bool played = m + 1 == game::modeNumber();
    if (played)
      player.setPosition(mode.SpawnPoint.front()->position());
    levels.levelsClass.push_back(std::move(mode));

    // The health packs of the mode's battlefield are out only when that mode is played.
    SceneObject& packs = engine.createObject("HealthPacks" + std::to_string(m + 1));
    packs.setActive(played);
    for (std::size_t k = 0; k < layout.healthPoints.size(); ++k)
      addHealthPack(packs, layout, layout.healthPoints[k], static_cast<int>(k));
  }
}

}  // namespace scenes
