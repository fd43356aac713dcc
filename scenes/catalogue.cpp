#include "scenes/catalogue.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/bench_mission.hpp"
#include "scenes/bench_movers.hpp"
#include "scenes/common/theme.hpp"
#include "scenes/demo_scene.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/menus/screens.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace scenes {

namespace {
constexpr int kFirstExtraMenuIndex = 11;
constexpr int kFirstWorldIndex = kFirstExtraMenuIndex + kExtraMenuScenes;
constexpr int kDemoIndex = kFirstWorldIndex + kWorldCount;
// After the engine's demo and benchmark scenes, so every index taken before stays where it was.
constexpr int kFirstTestAndDemoIndex = kDemoIndex + 2;
// The benchmarks' mission comes after every other scene, far enough not to move any of them.
constexpr int kBenchMissionIndex = 100;
}  // namespace

void registerAll(platform::Engine& engine, const CatalogueOptions& options) {
  // Every screen and the mission's display are drawn in the game's own look.
  engine.system<platform::UiSystem>().setTheme(theme::uiTheme());
  registerMenuScenes(engine, kFirstExtraMenuIndex);
  registerGamePlay(engine);
  registerWorlds(engine, kFirstWorldIndex);
  auto& catalogue = engine.scenes();
  catalogue.registerScene(kDemoScene, kDemoIndex, buildDemoScene);
  const int movers = options.benchMovers;
  catalogue.registerScene(kBenchMoversScene, kDemoIndex + 1,
                          [movers](platform::Engine& e) { buildBenchMovers(e, movers); });
  registerTestAndDemoScenes(engine, kFirstTestAndDemoIndex);
  catalogue.registerScene(kDenseMissionScene, kBenchMissionIndex, buildDenseMission);
}

}  // namespace scenes
