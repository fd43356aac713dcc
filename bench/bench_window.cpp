// Frames a second of the desktop window at 1280×720, vertical sync off: the demo (a widget screen
// over a small world, standing in for the main menu) and a field of 200 enemies. Run it under
// `xvfb-run -a`; llvmpipe gets two render threads unless LP_NUM_THREADS says otherwise.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/desktop_session.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/catalogue.hpp"

namespace {

constexpr const char* kEnemyField = "bench-enemy-field";

// 200 enemies (a body and a head each) spread over rolling ground, seen from behind the player,
// with a line of HUD text.
void buildEnemyField(platform::Engine& e) {
  using namespace platform;
  SceneObject& eye = e.createObject("Main Camera");
  eye.setTag(std::string(Camera::kMainCameraTag));
  eye.setLocalPosition({0.0f, 6.0f, -30.0f});
  eye.setLocalEulerAngles({12.0f, 0.0f, 0.0f});
  eye.addComponent<Camera>().setClearColor({0.55f, 0.70f, 0.86f, 1.0f});
  SceneObject& sun = e.createObject("Sun");
  sun.setLocalEulerAngles({50.0f, -35.0f, 0.0f});
  sun.addComponent<Light>(LightKind::Directional).setCastsShadows(true);

  Heightfield grid;
  grid.columns = grid.rows = 65;
  grid.spacing = 2.0f;
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c)
      grid.heights.push_back(1.5f * std::sin(static_cast<float>(c) * 0.3f) *
                             std::cos(static_cast<float>(r) * 0.25f));
  SceneObject& ground = e.createObject("Ground");
  ground.setLocalPosition({-64.0f, -2.0f, -40.0f});
  ground.addComponent<Terrain>().setHeightfield(grid);

  auto uniform = std::make_shared<Material>("Enemy", Color{0.45f, 0.40f, 0.30f, 1.0f});
  auto skin = std::make_shared<Material>("Skin", Color{0.85f, 0.65f, 0.50f, 1.0f});
  for (int i = 0; i < 200; ++i) {
    SceneObject& enemy = e.createObject("Enemy");
    enemy.setLocalPosition(
        {static_cast<float>(i % 20) * 3.0f - 30.0f, 1.0f, static_cast<float>(i / 20) * 4.0f});
    enemy.addComponent<MeshRenderer>(PrimitiveShape::Capsule, uniform);
    SceneObject& head = e.createObject("Head", &enemy);
    head.setLocalPosition({0.0f, 1.3f, 0.0f});
    head.setLocalScale(Vec3(0.5f));
    head.addComponent<MeshRenderer>(PrimitiveShape::Sphere, skin);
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
  auto session = app::DesktopSession::open(options, config, false, error);
  if (!session) {
    state.SkipWithError(("no display (" + error + "); run under xvfb-run -a").c_str());
    return;
  }
  platform::Engine& engine = session->engine();
  scenes::registerAll(engine);
  engine.scenes().registerScene(kEnemyField, 100, buildEnemyField);
  engine.scenes().loadImmediately(scene);
  engine.system<platform::GraphicsSettings>().quality().setVSyncCount(0);
  for (int i = 0; i < 10; ++i)
    session->frame(1.0 / 60.0);
  for (auto _ : state) {
    session->frame(1.0 / 60.0);
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = session->frontEnd().lastStats().drawCalls;
}

void BM_WindowDemo(benchmark::State& state) {
  runScene(state, "demo");
}
void BM_WindowEnemyField(benchmark::State& state) {
  runScene(state, kEnemyField);
}

BENCHMARK(BM_WindowDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WindowEnemyField)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
