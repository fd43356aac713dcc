#pragma once
// The level controller of the gameplay scene: keeps the played level's content, shows the chosen
// player, places the items, leads through the ordered objectives, counts a timed level down,
// decides win or loss, opens the end dialogs, pays the reward tiers into the save record and
// serves the retry, next-level and main-menu buttons. The run state reaches it by the tag
// "GameController".

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_controller_api.hpp"
#include "core/scenes.hpp"
#include "level/dialogs.hpp"
#include "level/level_debugging.hpp"
#include "level/level_fail_reason.hpp"
#include "level/level_information.hpp"
#include "level/player_information.hpp"
#include "level/sounds.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace game {

// The countdown turns red and its sound starts once this many seconds are left.
inline constexpr float kCountDownWarningSeconds = 15.0f;
// From an end dialog to the freeze.
inline constexpr double kFreezeAfterDialogSeconds = 2.0;
// How long a level without a terrain at its start waits for one to arrive with a scene loaded on
// top of it before its terrain choices are given up.
inline constexpr double kTerrainWaitSeconds = 2.0;

class Nyx_GameController : public LevelControllerApi {
 public:
  // Configuration, set per scene.
  Scenes nextScene{};
  Scenes previousScene{};
  // Player index P is element P.
  std::vector<PlayerInformation> players;
  Dialogs dialogs;
  Sounds sounds;
  bool showReason = false;
  // Reason index R is element R; a time-out is reason 0.
  std::vector<LevelFailReason> failReasons;
  // The level whose number equals it is the last one.
  int playableLevels = 0;
  // Level N is element N - 1.
  std::vector<LevelInformation> levelInformation;
  // Seconds from a win or a loss to its dialog.
  float levelWinTime = 0.0f;
  float levelFailTime = 0.0f;
  LevelDebugging levelDebugging;

  // Working values.
  int minutes = 0;
  int seconds = 0;
  int currentLevel = 0;
  int currentPlayerIndex = 0;
  // Objective instructions shown so far: objective finishCount - 1 is the current one.
  int finishCount = 0;
  int calculatedReward = 0;
  std::string timer;
  float timePercentage = 0.0f;

  // Level start.
  void InitializeVariables();
  void ResetVariables();
  void LevelAndPlayerDecision();
  void InitGame();
  void InitLevel();
  void SoundsCheck();
  void InitTimer();
  void InitLevelObjectives();
  void InitLevelItems();
  void ItemSpawning();
  void SetPlayerPosition(const platform::Ref<platform::SceneObject>& playerObject,
                         const platform::Ref<platform::SceneObject>& spawnPoint);
  void SpawnPlayers();
  void SwitchControls(int bit, bool flag);
  void SwitchPlayer(int playerIndex, bool deActivePrevious) override;
  // The mission played in the level ended by its own rules: the countdown stops where it is.
  void StopLevelTimer() override;
  void ActivateLevel();
  void ActivateFinishPoint();
  void DeActivateFinishPoint();
  void ShowObjectiveInstruction();
  // Applies the saved terrain choices to the scene's first terrain.
  void LoadTerrainSettings();

  // Countdown, outcome and dialogs.
  void LevelTimer();
  void LevelCheck(int reasonIndex) override;
  void SetGameOverReason(int reasonIndex);
  void DisableBackgroundLoops();
  void PauseGame();
  void ResumeGame();
  void ShowHelpScreen();

  // Reward, progress and the end dialogs' buttons.
  void CalculateLevelReward();
  void CalculateRewardAmount(int rewardIndex);
  void SaveLevel();
  void RetryLevel();
  void NextLevel();
  void MainMenu();

  // The record of the level being played, or null when its number names none of the scene's
  // levels.
  LevelInformation* playedLevel();
  // Whether the level has been won; a won level is decided once.
  bool levelWon() const { return levelWon_; }

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  platform::Routine ShowDialog();
  // Applies the terrain choices, and the sound choices once more, when a terrain arrives with a
  // scene loaded on top of this one; gives up after kTerrainWaitSeconds.
  platform::Routine ApplySettingsWhenTheTerrainArrives();

  // Shows or hides a configured object; one that is not set is reported once per field.
  void setShown(const platform::Ref<platform::SceneObject>& target, bool on,
                std::string_view field);
  // Reports a configuration gap once per field, however often the step that meets it runs.
  void reportMissing(std::string_view field, std::string_view consequence);
  // A scene load asked for by a button; a second press before the load takes effect is ignored.
  bool beginLeaving(std::string_view button);
  PlayerInformation* player(int index);

  bool levelWon_ = false;
  bool leaving_ = false;
  // The countdown's first step waits for the level's time and objectives to be in place.
  bool firstTimerStepDue_ = false;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace game
