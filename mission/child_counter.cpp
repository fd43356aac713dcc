#include "mission/child_counter.hpp"

#include "mission/game_manager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void ChildCounter::onUpdate() {
  if (object().childCount() != 0)
    return;
  // Reported every frame; the mission manager acts on the first report only.
  if (GameManager* mission = GameManager::Instance()) {
    mission->LevelComplete();
  } else if (!reported_) {
    reported_ = true;
    log().error("No mission manager is registered; the won mission cannot be reported");
  }
}

}  // namespace game
