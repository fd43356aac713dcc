#include "scenes/catalogue.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/bench_movers.hpp"
#include "scenes/demo_scene.hpp"
#include "scenes/worlds/world_builder.hpp"

namespace scenes {

void registerAll(platform::Engine& engine, const CatalogueOptions& options) {
  auto& catalogue = engine.scenes();
  catalogue.registerScene(kDemoScene, 0, buildDemoScene);
  const int movers = options.benchMovers;
  catalogue.registerScene(kBenchMoversScene, 1,
                          [movers](platform::Engine& e) { buildBenchMovers(e, movers); });
  registerWorlds(engine, 2);
}

}  // namespace scenes
