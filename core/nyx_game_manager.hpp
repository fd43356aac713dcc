#pragma once
// The run state: what one scene hands to the next (chosen level and player, how the level was
// started, whether it is lost, objectives left). It is not saved; a run starts from these
// defaults and keeps one instance until it ends. Its operations report to the level controller.

#include <optional>
#include <string>
#include <string_view>

#include "core/fwd.hpp"
#include "core/scenes.hpp"

namespace game {

// The loss marker in `gameStatus`.
inline constexpr std::string_view kLoose = "Loose";

class Nyx_GameManager {
 public:
  // The one instance of the current run, made with the defaults on first use.
  static Nyx_GameManager& Instance();

  // One objective done: `objectives` goes down by one (never below 0), then the level check runs.
  void TaskComplete();
  // Marks the level lost and lets the level controller run its loss branch, once per level.
  void GameLoose(int reasonIndex);
  void SwitchPlayer(int index, bool deActivatePrevious);

  bool initialized = false;
  bool sessionStatus = false;
  bool freePlay = false;
  int currentLevel = 1;
  int currentPlayerIndex = 1;
  std::optional<std::string> gameStatus;
  int objectives = 0;
  int enemyStartingCount = 2;
  int playerStartingCount = 1;
  int enemyNextWave = 2;
  int playerNextWave = 1;
  Scenes nextScene = Scenes::GamePlay;

 private:
  // The controller on the active object tagged "GameController", or null after one error line
  // naming `operation`.
  static LevelControllerApi* levelController(std::string_view operation);
};

}  // namespace game
