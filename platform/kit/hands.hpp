#pragma once
// The player's hands: which of the guns carried under this object is the one held. Holding a
// gun shows it and hides every other gun in the hands, so only the held one fires.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Weapon;

class Hands : public Component {
 public:
  // Shows `weapon` and hides the other guns under this object. A gun that is not under this
  // object is an error line, and the hands keep what they held.
  void equip(Weapon& weapon);
  Weapon* current() const { return current_.get(); }
  bool holds(const Weapon& weapon) const { return current_.get() == &weapon; }

 private:
  Ref<Weapon> current_;
};

}  // namespace platform
