/*
 * Builds a load for the engine: a player driven round a circle, movers that chase it, and cubes on
 * endless tweens. Each mover does per-frame work and runs a routine beside it. The routines add to
 * one shared counter in the engine's context, which benchMoverWaits reads back.
 */
#include "scenes/bench_movers.hpp"

#include <cmath>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"

namespace scenes {

namespace {

using platform::Vec3;

constexpr float kPlayerSpeed = 5.0f;
constexpr float kPlayerRadius = 20.0f;
constexpr float kMoverSpeed = 3.0f;

class BenchPlayer : public platform::Component {
 protected:
  void onUpdate() override {
    // Speed over radius gives the turning rate: 5 / 20 = 0.25 radians per second, so a lap takes
    // about 25 s.
    angle_ += kPlayerSpeed / kPlayerRadius * time().deltaTime();
    object().setLocalPosition(
        {kPlayerRadius * std::cos(angle_), 0.0f, kPlayerRadius * std::sin(angle_)});
  }

 private:
  float angle_ = 0.0f;
};

struct WaitCount {
  long waits = 0;
};

class BenchMover : public platform::Component {
 public:
  explicit BenchMover(platform::SceneObject& player) : player_(&player) {}

 protected:
  // The random first delay spreads the movers' wake-ups over a second instead of bunching them in
  // one frame.
  void onStart() override { startRoutine(waitLoop(random().range(0.0f, 1.0f))); }
  void onUpdate() override {
    const float dt = time().deltaTime();
    if (auto* p = player_.get()) {
      object().setLocalPosition(
          platform::moveTowards(object().localPosition(), p->localPosition(), kMoverSpeed * dt));
    }
    cooldown_ -= dt;
    // Adding 1 instead of setting 1 keeps the overshoot: from -0.01 the next round starts at 0.99,
    // so the period does not drift.
    if (cooldown_ <= 0.0f)
      cooldown_ += 1.0f;
  }

 private:
  platform::Routine waitLoop(float firstDelay) {
    co_await platform::seconds(firstDelay);
    auto& count = engine().context().get<WaitCount>();
    for (;;) {
      co_await platform::seconds(1.0);
      ++count.waits;
    }
  }

  platform::Ref<platform::SceneObject> player_;
  float cooldown_ = 1.0f;
};

}  // namespace

void buildBenchMovers(platform::Engine& engine, int movers) {
  auto& player = engine.createObject("Player");
  player.setTag("Player");
  player.addComponent<BenchPlayer>();
  auto& random = engine.random();
  for (int i = 0; i < movers; ++i) {
    auto& m = engine.createObject("Mover");
    m.setLocalPosition({random.range(-50.0f, 50.0f), 0.0f, random.range(-50.0f, 50.0f)});
    m.addComponent<BenchMover>(player);
  }
  for (int i = 0; i < kBenchTweens; ++i) {
    auto& cube = engine.createObject("TweenCube");
    cube.setLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
    // The target keeps the cube's own x, so it moves straight up to y = 5 and back.
    engine.tweens()
        .moveLocal(cube, {static_cast<float>(i), 5.0f, 0.0f}, 1.0)
        .setLoops(-1, platform::LoopType::Yoyo);
  }
}

long benchMoverWaits(platform::Engine& engine) {
  return engine.context().get<WaitCount>().waits;
}

}  // namespace scenes
