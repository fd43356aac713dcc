#pragma once
// Registers every scene the app can start in the engine's scene catalogue.

namespace platform {
class Engine;
}

namespace scenes {

struct CatalogueOptions {
  int benchMovers = 200;  // movers in the benchmark scene
};

void registerAll(platform::Engine& engine, const CatalogueOptions& options = {});

}  // namespace scenes
