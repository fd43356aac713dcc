// Time of one frame of a battlefield with N active enemies (their thinking, the crowd that walks
// them and the physics they stand in) at a fixed 1/60 s:
// - BM_EnemiesFrame, for 20, 200, 1000 and 2000 enemies: a 240 m square floor with a pillar every
//   16 m, enemies patrolling between two points 12 m apart all over it, and a player circling the
//   middle that the nearer ones see, chase and shoot at;
// - BM_DenseBattlefieldFrame: the snowy battlefield of a mission with 200 soldiers packed in
//   rings round its middle, where a player stands (the window's benchmark draws the same).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/ai/enemy.hpp"
#include "platform/ai/enemy_parts.hpp"
#include "platform/ai/navigation.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/physics_world.hpp"
#include "scenes/bench_mission.hpp"

namespace {

using namespace platform;

constexpr float kSide = 240.0f;
constexpr float kPillarSpacing = 16.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 1800;

// A player the fight never ends for: it takes every hit and walks a circle round the middle.
class EndlessPlayer : public Damageable {
 public:
  void takeDamage(const DamageInfo&) override { ++hits; }
  float health() const override { return std::numeric_limits<float>::max(); }
  float maxHealth() const override { return std::numeric_limits<float>::max(); }
  long hits = 0;

 protected:
  void onPhysicsStep() override {
    angle_ += 0.2f * GameTime::kPhysicsStep;
    object().setPosition(Vec3(std::cos(angle_) * 15.0f, 0.0f, std::sin(angle_) * 15.0f));
  }

 private:
  float angle_ = 0.0f;
};

void buildField(Engine& engine, int enemies) {
  SceneObject& floor = engine.createObject("Floor");
  floor.setPosition(Vec3(0.0f, -0.5f, 0.0f));
  floor.addComponent<BoxCollider>(Vec3(kSide, 1.0f, kSide));
  for (float x = -kSide * 0.5f + 8.0f; x < kSide * 0.5f; x += kPillarSpacing) {
    for (float z = -kSide * 0.5f + 8.0f; z < kSide * 0.5f; z += kPillarSpacing) {
      SceneObject& p = engine.createObject("Pillar");
      p.setPosition(Vec3(x, 1.5f, z));
      p.addComponent<BoxCollider>(Vec3(2.0f, 3.0f, 2.0f));
    }
  }
  SceneObject& player = engine.createObject("Player");
  player.setTag("Player");
  player.addComponent<CharacterMover>(0.4f, 1.8f).setCenter(Vec3(0.0f, 0.9f, 0.0f));
  player.addComponent<EndlessPlayer>();
  engine.system<Navigation>().bake();

  // Enemies on a square grid over the floor, each walking to and fro along z.
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(enemies))));
  const float spacing = (kSide - 20.0f) / static_cast<float>(perRow);
  EnemyKind kind;
  kind.damage = 0.0f;
  for (int i = 0; i < enemies; ++i) {
    const float x = -kSide * 0.5f + 10.0f + spacing * (static_cast<float>(i % perRow) + 0.5f);
    const float z = -kSide * 0.5f + 10.0f + spacing * (static_cast<float>(i / perRow) + 0.5f);
    SceneObject& e = engine.createObject("Enemy");
    e.setPosition(Vec3(x, 0.0f, z));
    Enemy& enemy = buildEnemyParts(e, kind);
    enemy.patrolPoints = {Vec3(x, 0.0f, z - 6.0f), Vec3(x, 0.0f, z + 6.0f)};
  }
}

void BM_EnemiesFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  EngineConfig config;
  config.logToStderr = false;
  config.logToFile = false;
  config.dataDir = std::filesystem::temp_directory_path() / "paradrop-bench";
  Engine engine(config);
  buildField(engine, enemies);
  engine.runFrames(kWarmUpFrames);
  const std::uint64_t stepsBefore = engine.system<PhysicsWorld>().stepCount();
  for (auto _ : state)
    engine.runFrame();
  const auto steps = engine.system<PhysicsWorld>().stepCount() - stepsBefore;
  int fighting = 0;
  for (const Enemy* e : engine.findComponents<Enemy>())
    fighting += e->state() == EnemyState::Attack || e->state() == EnemyState::Chase ? 1 : 0;
  state.counters["steps_per_frame"] =
      static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["fighting"] = fighting;
  state.counters["walkers"] = static_cast<double>(engine.system<Navigation>().agentCount());
  state.SetComplexityN(enemies);
}

BENCHMARK(BM_EnemiesFrame)
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_DenseBattlefieldFrame(benchmark::State& state) {
  EngineConfig config;
  config.logToStderr = false;
  config.logToFile = false;
  config.dataDir = std::filesystem::temp_directory_path() / "paradrop-bench";
  Engine engine(config);
  engine.scenes().registerScene(scenes::kDenseMissionScene, 0, scenes::buildDenseMission);
  engine.scenes().loadImmediately(scenes::kDenseMissionScene);
  engine.runFrames(kWarmUpFrames);
  for (auto _ : state)
    engine.runFrame();
  int fighting = 0;
  for (const Enemy* e : engine.findComponents<Enemy>())
    fighting += e->state() == EnemyState::Attack || e->state() == EnemyState::Chase ? 1 : 0;
  state.counters["fighting"] = fighting;
  state.counters["walkers"] = static_cast<double>(engine.system<Navigation>().agentCount());
}

BENCHMARK(BM_DenseBattlefieldFrame)
    ->Iterations(kFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
