#pragma once
// Arms the player as a mission starts: shows the gun chosen in the gun shop if it is owned (else
// the free gun), gives it the level's ammunition (a magazine's worth loaded, the rest in
// reserve), and 0.3 s later picks it up into the player's hands. Serves the reload button (the gun
// reloads from its reserve; one not yet in the hands is picked up again), the automatic-aim
// toggle and the automatic-fire button, which both set the gun's automatic-fire flag: the last
// one used wins.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class Weapon;
class Toggle;
class Image;
}  // namespace platform

namespace game {

class LevelGunController : public platform::Component {
 public:
  // By gun index (the preference GunId): the guns in the player's hands.
  std::vector<platform::Ref<platform::SceneObject>> Guns;
  platform::Ref<platform::Weapon> WeaponScrpt;
  platform::Ref<platform::SceneObject> UnarmdObj;  // carried; nothing reads it
  // By gun index: the pickup that puts that gun in the hands.
  std::vector<platform::Ref<platform::SceneObject>> PickupsGuns;
  platform::Ref<platform::Toggle> AutoToggle;
  bool AutoFire = false;
  // [0] the automatic-fire button's picture when off, [1] when on.
  std::array<std::string, 2> Image;
  platform::Ref<platform::Image> AutoshootImage;

  void ReloadOrBulletsFunction();
  void AutoAimingFunction();
  void AutoFiring();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;

 private:
  // Picks the armed gun up 0.3 s on, and then reloads it when `reload`.
  platform::Routine DelayInWeaponScript(bool reload = false);
  // The armed gun's index (the chosen one if owned, else the free one), or -1 (after an error
  // line) when `list` has no such entry.
  int gunIndex(const std::vector<platform::Ref<platform::SceneObject>>& list,
               std::string_view listName);
  // The armed gun's weapon behaviour, or null after an error line.
  platform::Weapon* armedWeapon();
  void loadGun();
  void setAutoFire(bool on);
};

}  // namespace game
