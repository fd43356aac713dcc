/*
 * Turns a trigger contact or a direct pickUp call into an equip on the Hands found above the
 * linked gun, then hides the pickup. Both failure checks come first, so a failed pickup stays in
 * the level and can be tried again.
 */
#include "platform/kit/weapon_pickup.hpp"

#include "platform/engine/contact.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/weapon.hpp"

namespace platform {

const OperationTable& WeaponPickup::operations() const {
  static const OperationTable table = [] {
    OperationTable t;
    t.add("pickUp", &WeaponPickup::pickUp);
    return t;
  }();
  return table;
}

void WeaponPickup::pickUp() {
  Weapon* gun = weapon.get();
  if (gun == nullptr) {
    log().error("Weapon pickup '" + object().name() + "' has no gun to hand over");
    return;
  }
  // The hands come from the gun's own hierarchy, not from whoever entered the trigger.
  Hands* hands = gun->object().getComponentInParent<Hands>();
  if (hands == nullptr) {
    log().error("Weapon pickup '" + object().name() + "': the gun '" + gun->object().name() +
                "' is in no player's hands");
    return;
  }
  hands->equip(*gun);
  taken_ = true;
  object().setActive(false);
}

void WeaponPickup::onTriggerEnter(const Contact& other) {
  SceneObject* entering = other.object.get();
  // Only the trigger path looks at taken_; the body is searched for upwards, so a child collider
  // of the player counts too.
  if (taken_ || entering == nullptr || entering->getComponentInParent<PlayerBody>() == nullptr)
    return;
  pickUp();
}

}  // namespace platform
