#pragma once
// A health and ammunition pickup, on a child of the pickup's object: when the player walks in it
// plays its sound, heals the player by 20 unless the player is at full health, fills the held
// gun's reserve up again, and half a second later removes the whole pickup, used up either way.

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class PlayerHealthOrAmoScript : public platform::Component {
 protected:
  void onTriggerEnter(const platform::Contact& other) override;

 private:
  platform::Routine DelayDestroyObj();

  // A player whose body has several colliders enters several times; the pickup serves once.
  bool used_ = false;
};

}  // namespace game
