// Frames a second of the desktop window at 1280×720, vertical sync off: the main menu, the demo
// (widgets over a small world) and a mission on the snowy battlefield with 200 enemy soldiers. Run
// it under `xvfb-run -a`; llvmpipe gets two render threads unless LP_NUM_THREADS says otherwise.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/desktop/desktop_session.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "scenes/bench_mission.hpp"
#include "scenes/catalogue.hpp"

namespace {

void runScene(benchmark::State& state, const char* scene) {
  setenv("LP_NUM_THREADS", "2", 0);
  app::WindowOptions options;
  std::string error;
  platform::EngineConfig config;
  config.logToStderr = false;
  config.logToFile = false;
  platform::Engine engine(config);
  auto session = app::DesktopSession::open(options, engine, false, error);
  if (!session) {
    state.SkipWithError(("no display (" + error + "); run under xvfb-run -a").c_str());
    return;
  }
  scenes::registerAll(engine);
  engine.scenes().loadImmediately(scene);
  engine.system<platform::GraphicsSettings>().quality().setVSyncCount(0);
  for (int i = 0; i < 10; ++i)
    session->frame(1.0 / 60.0);
  for (auto _ : state) {
    session->frame(1.0 / 60.0);
    glFinish();
  }
  // PARADROP_BENCH_PNG=DIR keeps the last frame of each scene, to see what was measured.
  if (const char* dir = std::getenv("PARADROP_BENCH_PNG"))
    app::writePng(std::string(dir) + "/" + scene + ".png", session->frontEnd().picture(), error);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = session->frontEnd().lastStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(session->frontEnd().lastStats().triangles);
}

void BM_WindowMainMenu(benchmark::State& state) {
  runScene(state, "MainMenu");
}
void BM_WindowDemo(benchmark::State& state) {
  runScene(state, "demo");
}
void BM_WindowMission200Enemies(benchmark::State& state) {
  runScene(state, scenes::kDenseMissionScene);
}

BENCHMARK(BM_WindowMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WindowDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WindowMission200Enemies)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
