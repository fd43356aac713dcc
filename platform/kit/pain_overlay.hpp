#pragma once
// What the player's health calls each time the player is hurt, so the screen can flash. The
// game's overlay implements it; the kit never knows how the flash looks or how long it stays.

#include "platform/engine/component.hpp"

namespace platform {

class PainOverlay : public Component {
 public:
  // The player just lost hit points (a hit, a hazard, or hunger and thirst).
  virtual void showPain() = 0;
};

}  // namespace platform
