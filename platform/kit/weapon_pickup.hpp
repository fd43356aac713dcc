#pragma once
// A gun lying in the level. Picking it up (walking the player into its trigger, or calling
// pickUp) puts the matching gun of the player's hands into them and takes the pickup away.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Weapon;

class WeaponPickup : public Component {
 public:
  // The gun in the player's hands that this pickup stands for.
  Ref<Weapon> weapon;

  // Holds `weapon` in its hands and hides the pickup. May be called again (a reload of the
  // mission's gun does), and holds the gun again each time. A pickup without a gun, or a gun
  // outside any hands, is an error line.
  void pickUp();
  bool taken() const { return taken_; }

  const OperationTable& operations() const override;

 protected:
  void onTriggerEnter(const Contact& other) override;

 private:
  bool taken_ = false;
};

}  // namespace platform
