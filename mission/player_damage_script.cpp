/*
 * Turns entry into a fence's trigger into one melee hit on the Damageable found through the
 * object's parents; without one it logs and does nothing.
 */
#include "mission/player_damage_script.hpp"

#include "mission/tags.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void PlayerDamageScript::onTriggerEnter(const platform::Contact& other) {
  if (other.tag != kFenceTag)
    return;
  auto* health = object().getComponentInParent<platform::Damageable>();
  if (health == nullptr) {
    log().error("PlayerDamageScript on '" + object().name() + "' finds no player health to hurt");
    return;
  }
  platform::DamageInfo hit;
  hit.amount = damageAmt;
  // The position is this object's own, so the hit carries no direction from the fence.
  hit.attackerPosition = object().position();
  hit.melee = true;
  health->takeDamage(hit);
}

}  // namespace game
