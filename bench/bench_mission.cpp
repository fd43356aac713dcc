// How much faster than real time one mission of the gameplay scene runs headless, with nobody
// playing: the real catalogue, "GamePlay" opened for a mode's first mission as the menus leave
// it, fixed 1/60 s frames. Two parts, each its own benchmark, reported as sim_x (simulated
// seconds per wall second):
// - BM_MissionOpening: from loading the scene through the intro (or the story) to the landing,
//   36 s of game time, the battlefield's navigation bake included;
// - BM_MissionFight: the 60 s after it, the enemies out and shooting at the idle player (the
//   opening is run untimed first).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kOpeningSeconds = 36.0;  // the landing is about 35 s in
constexpr double kFightSeconds = 60.0;

class Mission {
 public:
  explicit Mission(int mode) {
    dir_ =
        std::filesystem::temp_directory_path() / ("paradrop-bench-mission-" + std::to_string(mode));
    std::filesystem::remove_all(dir_);
    engine_.emplace(platform::EngineConfig{
        .fixedStep = kFrame, .dataDir = dir_, .logToStderr = false, .logToFile = false});
    scenes::registerAll(*engine_);
    game::setModeNumber(mode);
    game::Nyx_LevelSelection::ModeNum() = mode - 1;
    game::Nyx_GameManager::Instance().currentLevel = 1;
    ok_ = engine_->scenes().loadImmediately(scenes::kGamePlayScene);
  }
  ~Mission() {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  bool ok() const { return ok_; }
  void run(double seconds) {
    const long frames = static_cast<long>(seconds / kFrame + 0.5);
    for (long f = 0; f < frames; ++f)
      engine_->runFrame();
  }

 private:
  std::filesystem::path dir_;
  std::optional<platform::Engine> engine_;
  bool ok_ = false;
};

using WallClock = std::chrono::steady_clock;

double secondsSince(WallClock::time_point t0) {
  return std::chrono::duration<double>(WallClock::now() - t0).count();
}

void report(benchmark::State& state, double simulated, double wall) {
  state.counters["sim_x"] = benchmark::Counter(wall > 0.0 ? simulated / wall : 0.0);
}

void BM_MissionOpening(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  double wall = 0.0;
  double simulated = 0.0;
  for (auto _ : state) {
    const auto t0 = WallClock::now();
    std::optional<Mission> mission(std::in_place, mode);
    if (!mission->ok()) {
      state.SkipWithError("GamePlay did not load");
      return;
    }
    mission->run(kOpeningSeconds);
    wall += secondsSince(t0);
    simulated += kOpeningSeconds;
    // The engine's teardown is not part of the mission.
    state.PauseTiming();
    mission.reset();
    state.ResumeTiming();
  }
  report(state, simulated, wall);
}

void BM_MissionFight(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  double wall = 0.0;
  double simulated = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Mission> mission(std::in_place, mode);
    if (!mission->ok()) {
      state.SkipWithError("GamePlay did not load");
      return;
    }
    mission->run(kOpeningSeconds);
    state.ResumeTiming();
    const auto t0 = WallClock::now();
    mission->run(kFightSeconds);
    wall += secondsSince(t0);
    simulated += kFightSeconds;
    state.PauseTiming();
    mission.reset();
    state.ResumeTiming();
  }
  report(state, simulated, wall);
}

// Mode 1's first mission is the story; the others start with the helicopter drop.
BENCHMARK(BM_MissionOpening)
    ->DenseRange(1, 5)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissionFight)
    ->DenseRange(1, 5)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
