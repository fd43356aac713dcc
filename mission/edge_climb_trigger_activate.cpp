/*
 * Enables another box collider on any contact, without looking at the tag of what entered; nothing
 * here switches it off again.
 */
#include "mission/edge_climb_trigger_activate.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/box_collider.hpp"

namespace game {

void EdgeClimbTriggerActivate::onTriggerEnter(const platform::Contact&) {
  if (!triggerToActivate) {
    log().error("EdgeClimbTriggerActivate on '" + object().name() +
                "' has no triggerToActivate to enable");
    return;
  }
  triggerToActivate->setEnabled(true);
}

}  // namespace game
