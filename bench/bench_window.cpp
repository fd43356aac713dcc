// Frames a second of the desktop window at 1280×720, vertical sync off: the main menu, the demo
// (widgets over a small world) and a mission on the snowy battlefield with 200 enemy soldiers. Run
// it under `xvfb-run -a`; llvmpipe gets two render threads unless LP_NUM_THREADS says otherwise.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/desktop_session.hpp"
#include "platform/ai/enemy_parts.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/template.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace {

constexpr const char* kMission = "bench-mission";
constexpr int kEnemies = 200;

// A mission at its busiest: the snowy battlefield with 200 enemy soldiers spread over it, the
// player's view from its landing spot, a line of HUD text and every enemy on the mini-map.
void buildMission(platform::Engine& e) {
  using namespace platform;
  const scenes::WorldLayout& layout = scenes::worldLayout(3);
  scenes::buildWorld(e, layout);
  // The air the snowy world asks for.
  auto& air = e.createObject("Air").addComponent<Atmosphere>();
  air.setFog({0.78f, 0.82f, 0.88f, 1.0f}, 25.0f, 120.0f);
  air.setSnowfall(0.7f);
  SceneObject& player = e.createObject("Player");
  player.setTag("Player");
  const Vec3 start = layout.startPoints[1];
  player.setLocalPosition({start.x, scenes::worldGroundHeight(layout, start.x, start.z), start.z});
  player.addComponent<MinimapMarker>(MarkerKind::Player, "player", kColorWhite);
  SceneObject& eye = e.createObject("Main Camera", &player);
  eye.setTag(std::string(Camera::kMainCameraTag));
  eye.setLocalPosition({0.0f, 1.7f, 0.0f});
  eye.setLocalEulerAngles({8.0f, 0.0f, 0.0f});
  eye.addComponent<Camera>().setClearColor({0.62f, 0.70f, 0.80f, 1.0f});

  const Template soldier = enemyTemplate("Enemy");
  for (int i = 0; i < kEnemies; ++i) {
    // Ten rings of twenty, from 8 m to 35 m out around the battlefield's middle.
    const float a =
        6.2831853f * static_cast<float>(i % 20) / 20.0f + 0.3f * static_cast<float>(i / 20);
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
  line.addComponent<Text>().setText("Enemies left: 200");
  line.getComponent<Text>()->setFontSize(48);
}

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
  engine.scenes().registerScene(kMission, 100, buildMission);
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
  runScene(state, kMission);
}

BENCHMARK(BM_WindowMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WindowDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WindowMission200Enemies)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
