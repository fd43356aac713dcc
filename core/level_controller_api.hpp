#pragma once
// What the level controller of the gameplay scene offers the rest of the game: the level check
// after an objective or a loss, the player switch, and the end of its countdown when the mission
// played in the level has ended by its own rules. The controller component implements it; the
// run state and the mission find it on the object tagged "GameController" at each call.

#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"

namespace game {

inline constexpr std::string_view kGameControllerTag = "GameController";

class LevelControllerApi : public platform::Component {
 public:
  // Decides win or loss of the current level; `reasonIndex` says why a loss happened.
  virtual void LevelCheck(int reasonIndex) = 0;
  virtual void SwitchPlayer(int index, bool deActivatePrevious) = 0;
  // The mission played in the level is over (won, or its player killed): the countdown stops
  // where it stands, so it cannot also lose the level afterwards.
  virtual void StopLevelTimer() = 0;

  // The controller on the first active object tagged "GameController", or null when no such
  // object carries one (a mission scene may be built without a level controller).
  static LevelControllerApi* InScene(platform::Engine& engine);
};

}  // namespace game
