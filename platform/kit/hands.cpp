/*
 * Switches the held gun by gathering every gun at or below the hands, turning off the objects of
 * the others and turning the chosen one on last.
 */
#include "platform/kit/hands.hpp"

#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/weapon.hpp"

namespace platform {

namespace {

void collectWeapons(SceneObject& at, std::vector<Weapon*>& out) {
  for (Weapon* w : at.getComponents<Weapon>())
    out.push_back(w);
  for (SceneObject* child : at.children())
    collectWeapons(*child, out);
}

}  // namespace

void Hands::equip(Weapon& weapon) {
  if (&weapon.object() != &object() && !weapon.object().isChildOf(object())) {
    log().error("'" + weapon.object().name() + "' is not a gun in the hands of '" +
                object().name() + "'; nothing was picked up");
    return;
  }
  std::vector<Weapon*> guns;
  collectWeapons(object(), guns);
  for (Weapon* gun : guns) {
    // Two Weapon components may share one object, so the object is compared too; otherwise the
    // chosen gun's own object would be switched off here.
    if (gun != &weapon && &gun->object() != &weapon.object())
      gun->object().setActive(false);
  }
  current_ = weapon;
  weapon.object().setActive(true);
}

}  // namespace platform
