/*
 * Chooses what to face anew each frame, so a changed flag or reference counts from the next
 * update.
 */
#include "cinematics/look_at.hpp"

#include "cinematics/facing.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void LookAt::onUpdate() {
  // Both flags are needed. Once they are set, an unset Player is reported and does not fall back
  // to Target.
  const bool facePlayer = usePlayerMech && isPlayerDetect;
  platform::SceneObject* target = facePlayer ? Player.get() : Target.get();
  if (target == nullptr) {
    if (!reported_)
      log().error("LookAt on '" + object().name() + "' has no " +
                  (facePlayer ? "Player" : "Target") + " to face");
    reported_ = true;
    return;
  }
  reported_ = false;
  faceTowards(object(), target->position());
}

}  // namespace game
