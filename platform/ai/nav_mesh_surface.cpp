/*
 * Hands its settings to the engine's Navigation system to bake, and has that system drop its mesh
 * on destruction.
 */
#include "platform/ai/nav_mesh_surface.hpp"

#include "platform/ai/navigation.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

bool NavMeshSurface::bake() {
  return engine().system<Navigation>().bake(settings);
}

void NavMeshSurface::onDestroy() {
  if (auto* nav = engine().findSystem<Navigation>())
    nav->invalidate();
}

}  // namespace platform
