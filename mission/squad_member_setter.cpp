/*
 * Passes squadMembers to the captain on creation; with no captain set, it logs and hands over
 * nothing.
 */
#include "mission/squad_member_setter.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void SquadMemberSetter::onCreate() {
  if (!captain) {
    log().error("SquadMemberSetter on '" + object().name() + "' has no captain to equip");
    return;
  }
  captain->setSquad(squadMembers);
}

}  // namespace game
