#pragma once
// A tiny battlefield for the enemy tests: a fresh engine, a floor with whatever walls a test
// puts on it, a navigation mesh baked when the scene starts, and a stand-in player that records
// the hits it takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ai/enemy.hpp"
#include "platform/ai/enemy_parts.hpp"
#include "platform/ai/nav_agent.hpp"
#include "platform/ai/nav_mesh_surface.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform::test {

// The player's body as the enemies meet it: hit points and the hits, in order.
class TestPlayer : public Damageable {
 public:
  void takeDamage(const DamageInfo& hit) override {
    if (hp <= 0.0f)
      return;
    hp = std::max(0.0f, hp - hit.amount);
    hits.push_back(hit);
  }
  float health() const override { return hp; }
  float maxHealth() const override { return 100.0f; }

  float hp = 100.0f;
  std::vector<DamageInfo> hits;
};

struct Battlefield {
  explicit Battlefield(std::uint64_t seed = 1)
      : engine(EngineConfig{.fixedStep = 1.0 / 60.0,
                            .seed = seed,
                            .dataDir = folder.path(),
                            .logToStderr = false,
                            .captureLog = true}) {}

  TempFolder folder;
  Engine engine;

  // A 40 x 40 m floor whose top is at y = 0, centred on the origin.
  SceneObject& floor(float side = 40.0f) {
    SceneObject& f = engine.createObject("Floor");
    f.setPosition(Vec3(0.0f, -0.5f, 0.0f));
    f.addComponent<BoxCollider>(Vec3(side, 1.0f, side));
    return f;
  }
  // A solid box standing on the floor, from `min` to `max` on the ground and `height` tall.
  SceneObject& wall(Vec2 min, Vec2 max, float height = 3.0f) {
    SceneObject& w = engine.createObject("Wall");
    w.setPosition(Vec3((min.x + max.x) * 0.5f, height * 0.5f, (min.y + max.y) * 0.5f));
    w.addComponent<BoxCollider>(Vec3(max.x - min.x, height, max.y - min.y));
    return w;
  }
  TestPlayer& player(Vec3 feet) {
    SceneObject& p = engine.createObject("Player");
    p.setTag("Player");
    p.setPosition(feet);
    p.addComponent<CharacterMover>(0.4f, 1.8f).setCenter(Vec3(0.0f, 0.9f, 0.0f));
    return p.addComponent<TestPlayer>();
  }
  // An enemy standing at `feet`, facing `yawDegrees` (0 = +z).
  Enemy& enemy(Vec3 feet, float yawDegrees = 0.0f, EnemyKind kind = {}) {
    SceneObject& e = engine.createObject("Enemy");
    e.setPosition(feet);
    e.setEulerAngles(Vec3(0.0f, yawDegrees, 0.0f));
    return buildEnemyParts(e, kind);
  }
  // Puts a NavMeshSurface in, so the mesh is baked when the scene starts (the next frame).
  void bakeOnStart() { engine.createObject("Navigation").addComponent<NavMeshSurface>(); }

  void runSeconds(double s) { engine.runFor(s); }
  // Runs frames until `done` holds or `limit` seconds have passed; the seconds it took.
  template <class Pred>
  double runUntil(Pred done, double limit) {
    const double step = engine.config().fixedStep;
    double t = 0.0;
    while (t < limit && !done()) {
      engine.runFrame();
      t += step;
    }
    return t;
  }
};

// A kind that never runs for cover and never misses, for tests of one behaviour at a time.
inline EnemyKind steadyKind() {
  EnemyKind k;
  k.coverHealthFraction = 0.0f;
  k.accuracy = 1.0f;
  k.reactionTime = 0.0f;
  return k;
}

}  // namespace platform::test
