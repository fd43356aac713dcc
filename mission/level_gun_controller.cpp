/*
 * The start and the reload button both go through loadGun(), which resolves the chosen gun,
 * remembers its weapon in WeaponScrpt, sets the ammunition and starts the delayed pick-up. Guns
 * and PickupsGuns run in parallel under one index, so a gun needs an entry in both. The
 * automatic-fire switches act on whatever weapon WeaponScrpt holds at that moment.
 */
#include "mission/level_gun_controller.hpp"

#include "core/preferences.hpp"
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
  const int gun = Preferences::Instance()->GunId();
  // The range tests must come before the subscript, which would otherwise read outside the list.
  // With three guns, index 3 fails the size test; an empty slot inside the range counts as missing
  // too.
  if (gun < 0 || gun >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(gun)]) {
    log().error("LevelGunController." + std::string(listName) + " has no entry for gun " +
                std::to_string(gun));
    return -1;
  }
  return gun;
}

void LevelGunController::onStart() {
  const int gun = gunIndex(Guns, "Guns");
  if (gun < 0)
    return;
  Guns[static_cast<std::size_t>(gun)]->setActive(true);
  loadGun();
}

void LevelGunController::ReloadOrBulletsFunction() {
  loadGun();
}

void LevelGunController::loadGun() {
  const int gun = gunIndex(Guns, "Guns");
  if (gun < 0)
    return;
  platform::SceneObject& held = *Guns[static_cast<std::size_t>(gun)];
  auto* weapon = held.getComponent<platform::Weapon>();
  if (weapon == nullptr) {
    log().error("Gun '" + held.name() + "' has no weapon behaviour");
    return;
  }
  // Stored before the mission lookup, so the automatic-fire switches have their gun even when no
  // manager is registered.
  WeaponScrpt = *weapon;
  if (GameManager* mission = GameManager::Instance()) {
    // A level without a row gives 0 here, which leaves the gun with no rounds and a maximum of 0.
    const int bullets = mission->currentLevelDetails().bullets;
    weapon->maxAmmo = bullets;
    weapon->currentAmmo = bullets;
  } else {
    log().error("No mission manager is registered; the gun keeps its own ammunition");
  }
  startRoutine(DelayInWeaponScript());
}

platform::Routine LevelGunController::DelayInWeaponScript() {
  co_await platform::seconds(kPickUpDelaySeconds);
  // The preference is read anew after the wait and checked against PickupsGuns, whose length may
  // differ from that of Guns.
  const int gun = gunIndex(PickupsGuns, "PickupsGuns");
  if (gun < 0)
    co_return;
  platform::SceneObject& holder = *PickupsGuns[static_cast<std::size_t>(gun)];
  if (auto* pickup = holder.getComponent<platform::WeaponPickup>())
    pickup->pickUp();
  else
    log().error("Pickup '" + holder.name() + "' has no weapon pickup");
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
