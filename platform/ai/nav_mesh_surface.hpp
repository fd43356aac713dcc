#pragma once
// Put in a level scene: bakes the navigation mesh from the loaded level when the scene starts
// (every object of the load exists by then), and forgets it when the level goes away.

#include "platform/ai/nav_settings.hpp"
#include "platform/engine/component.hpp"

namespace platform {

class NavMeshSurface : public Component {
 public:
  NavBakeSettings settings;

  // Bakes again now (after the level changed).
  bool bake();

 protected:
  void onStart() override { bake(); }
  void onDestroy() override;
};

}  // namespace platform
