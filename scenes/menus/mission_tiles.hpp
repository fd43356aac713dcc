#pragma once
// What each tile of a mission screen shows beside its number: a lock while the mission is closed,
// a done mark once it is won. The screen's own component opens and closes the tiles when it
// starts; this one follows what it did, and the save record's count, every frame after.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class MissionTiles : public platform::Component {
 public:
  struct Tile {
    platform::Ref<platform::Button> button;
    platform::Ref<platform::SceneObject> lock;
    platform::Ref<platform::SceneObject> done;
  };
  int mode = 0;
  std::vector<Tile> tiles;  // mission 1 first

 protected:
  void onLateUpdate() override;
};

}  // namespace scenes
