#include "scenes/gameplay/reload_ring.hpp"

#include <cmath>

#include "platform/engine/scene_object.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/image.hpp"

namespace scenes {

platform::Weapon* ReloadRing::gunReloading() const {
  for (const auto& gun : guns) {
    if (gun && gun->isActiveAndEnabled() && gun->inHands() && gun->reloading())
      return gun.get();
  }
  return nullptr;
}

void ReloadRing::onUpdate() {
  const platform::Weapon* gun = gunReloading();
  const int count = static_cast<int>(dots.size());
  const int lighting =
      gun ? static_cast<int>(std::floor(gun->reloadProgress() * static_cast<float>(count))) : -1;
  if (lighting == lit_)
    return;
  lit_ = lighting;
  if (ring)
    ring->setActive(gun != nullptr);
  for (int k = 0; k < count; ++k) {
    if (platform::Image* dot = dots[static_cast<std::size_t>(k)].get())
      dot->setColor(k < lit_ ? lit : unlit);
  }
}

}  // namespace scenes
