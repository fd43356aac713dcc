/*
 * Turns the object towards lookTarget each frame; while that is unset, the object is left as it is
 * and one error is logged.
 */
#include "cinematics/lookat_target.hpp"

#include "cinematics/facing.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void LOOKAT::onUpdate() {
  if (!lookTarget) {
    if (!reported_)
      log().error("LOOKAT on '" + object().name() + "' has no lookTarget to face");
    reported_ = true;
    return;
  }
  // Rearms the report, so a target lost again later is logged again.
  reported_ = false;
  faceTowards(object(), lookTarget->position());
}

}  // namespace game
