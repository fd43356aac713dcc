// Time of one frame of the standard workload (movers chasing a circling player, one-second
// waits, 50 repeating tweens) at a fixed 1/60 s, for 0, 200 and 2000 movers, and the heap
// allocations a frame makes (allocs_per_frame), counted by this program's own operator new.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/bench_movers.hpp"
#include "scenes/catalogue.hpp"

#include "bench/allocation_count.hpp"

namespace {

constexpr int kFrames = 3600;

void BM_MoversFrame(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  platform::EngineConfig config;
  config.logToStderr = false;
  config.logToFile = false;
  config.dataDir = std::filesystem::temp_directory_path() / "paradrop-bench";
  platform::Engine engine(config);
  scenes::registerAll(engine, {.benchMovers = movers});
  engine.scenes().loadImmediately(scenes::kBenchMoversScene);
  engine.runFrame();  // starts every component
  const long allocationsBefore = bench::allocations();
  for (auto _ : state)
    engine.runFrame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations() - allocationsBefore) /
      static_cast<double>(state.iterations());
  state.counters["waits_per_s"] =
      benchmark::Counter(static_cast<double>(scenes::benchMoverWaits(engine)) / (kFrames / 60.0));
}

BENCHMARK(BM_MoversFrame)
    ->Arg(0)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(kFrames)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
