#include "mission/level_gun_controller.hpp"

#include <algorithm>

#include "core/ownership.hpp"
#include "mission/game_manager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/kit/weapon_pickup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"

namespace game {

namespace {
constexpr double kPickUpDelaySeconds = 0.3;
}

const platform::OperationTable& LevelGunController::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("ReloadOrBulletsFunction", &LevelGunController::ReloadOrBulletsFunction)
        .add("AutoAimingFunction", &LevelGunController::AutoAimingFunction)
        .add("AutoFiring", &LevelGunController::AutoFiring);
    return t;
  }();
  return table;
}

int LevelGunController::gunIndex(const std::vector<platform::Ref<platform::SceneObject>>& list,
                                 std::string_view listName) {
  const int gun = armedGun();
  if (gun < 0 || gun >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(gun)]) {
    log().error("LevelGunController." + std::string(listName) + " has no entry for gun " +
                std::to_string(gun));
    return -1;
  }
  return gun;
}

void LevelGunController::onStart() {
  // Once, with the line: a gun chosen but never bought is not armed.
  armedGun(&log());
  const int gun = gunIndex(Guns, "Guns");
  if (gun < 0)
    return;
  Guns[static_cast<std::size_t>(gun)]->setActive(true);
  loadGun();
}

platform::Weapon* LevelGunController::armedWeapon() {
  const int gun = gunIndex(Guns, "Guns");
  if (gun < 0)
    return nullptr;
  platform::SceneObject& held = *Guns[static_cast<std::size_t>(gun)];
  auto* weapon = held.getComponent<platform::Weapon>();
  if (weapon == nullptr)
    log().error("Gun '" + held.name() + "' has no weapon behaviour");
  return weapon;
}

void LevelGunController::ReloadOrBulletsFunction() {
  // The mission's ammunition is given once; the button only moves the reserve into the magazine.
  platform::Weapon* weapon = armedWeapon();
  if (weapon == nullptr)
    return;
  WeaponScrpt = *weapon;
  if (weapon->inHands() && weapon->object().activeInHierarchy()) {
    weapon->reload();
    return;
  }
  // Another gun was taken up meanwhile: the armed one comes back into the hands, then reloads.
  startRoutine(DelayInWeaponScript(true));
}

void LevelGunController::loadGun() {
  platform::Weapon* weapon = armedWeapon();
  if (weapon == nullptr)
    return;
  WeaponScrpt = *weapon;
  if (GameManager* mission = GameManager::Instance()) {
    // The level's bullets are all the gun has for the mission: a magazine's worth loaded and the
    // rest in reserve, which reloads draw on and the pickups fill up again.
    const int bullets = std::max(mission->currentLevelDetails().bullets, 0);
    const int loaded = std::min(bullets, weapon->maxAmmo);
    weapon->setAmmunition(loaded, bullets - loaded);
  } else {
    log().error("No mission manager is registered; the gun keeps its own ammunition");
  }
  startRoutine(DelayInWeaponScript());
}

platform::Routine LevelGunController::DelayInWeaponScript(bool reload) {
  co_await platform::seconds(kPickUpDelaySeconds);
  const int gun = gunIndex(PickupsGuns, "PickupsGuns");
  if (gun < 0)
    co_return;
  platform::SceneObject& holder = *PickupsGuns[static_cast<std::size_t>(gun)];
  auto* pickup = holder.getComponent<platform::WeaponPickup>();
  if (pickup == nullptr) {
    log().error("Pickup '" + holder.name() + "' has no weapon pickup");
    co_return;
  }
  pickup->pickUp();
  if (reload && WeaponScrpt)
    WeaponScrpt->reload();
}

void LevelGunController::setAutoFire(bool on) {
  if (WeaponScrpt)
    WeaponScrpt->autoFire = on;
  else
    log().error("LevelGunController has no gun to set automatic fire on");
}

void LevelGunController::AutoAimingFunction() {
  if (!AutoToggle) {
    log().error("LevelGunController.AutoToggle is not set");
    return;
  }
  setAutoFire(AutoToggle->isOn());
}

void LevelGunController::AutoFiring() {
  // Flips the controller's own flag, not the weapon's: from false, the first press gives true,
  // picture 1 and automatic fire on. AutoAimingFunction() does not touch this flag.
  AutoFire = !AutoFire;
  if (AutoshootImage)
    AutoshootImage->setPicture(Image[AutoFire ? 1 : 0]);
  setAutoFire(AutoFire);
}

}  // namespace game
