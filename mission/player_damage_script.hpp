#pragma once
// On the player: each time its collider enters a fence's trigger, the player takes damageAmt
// as a melee hit from where it stands. Staying inside hurts no more; the next entry does.

#include "platform/engine/component.hpp"

namespace game {

class PlayerDamageScript : public platform::Component {
 public:
  float damageAmt = 20.0f;

 protected:
  void onTriggerEnter(const platform::Contact& other) override;
};

}  // namespace game
