/*
 * Subscribes to the guns on enabling, and writes the held gun's count at once rather than waiting
 * for its next change.
 */
#include "scenes/gameplay/ammo_display.hpp"

#include <string>

#include "platform/engine/scene_object.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/text.hpp"

namespace scenes {

void AmmoDisplay::onEnable() {
  for (const auto& gun : guns) {
    if (!gun)
      continue;
    connect(gun->ammoChanged(), &AmmoDisplay::show);
    // A gun that is put away must not overwrite the held one's numbers.
    if (gun->object().activeInHierarchy() && gun->inHands())
      show(gun->ammo());
  }
}

void AmmoDisplay::show(const platform::AmmoCount& count) {
  if (text)
    text->setText(std::to_string(count.rounds) + " / " + std::to_string(count.reserve));
}

}  // namespace scenes
