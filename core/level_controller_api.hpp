#pragma once
// What the level controller of the gameplay scene offers the run state: the level check after an
// objective or a loss, and the player switch. The controller component implements it; the run
// state finds it on the object tagged "GameController" at each call.

#include "platform/engine/component.hpp"

namespace game {

inline constexpr std::string_view kGameControllerTag = "GameController";

class LevelControllerApi : public platform::Component {
 public:
  // Decides win or loss of the current level; `reasonIndex` says why a loss happened.
  virtual void LevelCheck(int reasonIndex) = 0;
  virtual void SwitchPlayer(int index, bool deActivatePrevious) = 0;
};

}  // namespace game
