#pragma once
// Runs one mission of the gameplay scene: starts the environment, the counters and the spawning,
// counts kills, head shots and defused bombs, ends the mission as won (reward, progress,
// statistics) or lost, each with its timed sequence of panels, and serves the mission's buttons.
// Other components reach it through Instance().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/fwd.hpp"
#include "menus/mission_reward_api.hpp"
#include "mission/fwd.hpp"
#include "mission/level_details.hpp"
#include "mission/mission_progress.hpp"
#include "mission/stats_level_complete.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class Fader;

inline constexpr std::string_view kHeadShotLabel = "HEADSHOT:             ";
inline constexpr std::string_view kTotalKilledLabel = "TOTAL KILLED:         ";
inline constexpr std::string_view kTotalRewardLabel = "TOTAL REWARD:    ";
inline constexpr std::string_view kAimTag = "Aim";

class GameManager : public MissionRewardApi {
 public:
  // The registered mission manager: the one created last, while its scene is loaded.
  static GameManager* Instance();

  platform::Ref<platform::SceneObject> pnLevelComplete;
  platform::Ref<platform::SceneObject> pnGamePlay;
  platform::Ref<platform::SceneObject> pnGameOver;
  platform::Ref<platform::SceneObject> pnPause;
  platform::Ref<platform::SceneObject> nextButton;
  // Carries the screen fade.
  platform::Ref<platform::SceneObject> fader;
  // Looked up in the scene at start when not set; kept, never called.
  platform::Ref<LevelManager> levelManager;
  int playableLevels = 13;
  platform::Ref<platform::Text> KillText;
  platform::Ref<platform::Text> noOfEnemiesText;
  int dieCount = 0;
  int BombCount = 0;
  bool isCompleted = false;
  bool isOver = false;
  platform::Ref<platform::Text> TotatlNoOfBombs;
  // Bombs defused so far; its parent object is the bomb counter panel.
  platform::Ref<platform::Text> RemainingBombs;
  // By player index: the object carrying that player's parachute.
  std::vector<platform::Ref<platform::SceneObject>> ParachuteFunctionsObjects;
  // By player index: the portrait's picture name.
  std::vector<std::string> PlayerImages;
  platform::Ref<platform::Image> UiImage;
  // Row L - 1 describes level L.
  std::vector<levelDetails> levDetails;
  platform::Ref<platform::SceneObject> Snow;
  // By the mode index ModeNum: the environment scene loaded on top of the gameplay scene.
  std::vector<std::string> EnvironmentNames;
  // Carries a tween animation, played each time the banner shows.
  platform::Ref<platform::SceneObject> HeadShotImage;
  int RandomNum = 0;  // drawn at start; nothing reads it
  StatsLevelComplete statsLevelCompleteClass;
  int HeadShotCount = 0;
  // The level-complete panel's double-reward button: hidden once the double reward is paid.
  platform::Ref<platform::SceneObject> doubleRewardButton;

  // Reports from the player's kit, the enemies and the spawner.
  void CountDie();
  void HeadShotFunction();
  void GameOver();
  void LevelComplete();
  void CountBombs();
  void ShowBOmbs();
  void showKills();
  // Opens the next level of the mode if the won level was the highest open one; writes the save.
  void SaveLevel();
  // Pays once per won mission; any other call is an info line and pays nothing.
  void CoinsDoubleFunction() override;
  bool doubleRewardOpen() const override;
  void FindAimImageFunction();
  void GameStaticsFunctionOnComplete();

  // Buttons of the mission's panels.
  void btn_pause();
  void btn_resume();
  void btn_Next();
  void btn_Replay();
  void btn_MainMenu();
  void btn_moreFun();
  void DoubleRewardFunction();
  void OpenStorePanel();
  void ParachuteOpenBtnFunction();

  // The current level's row: levDetails[currentLevel - 1], read at the moment of use. A level
  // without a row is an error line and reads as a row of zeros.
  levelDetails currentLevelDetails();
  // Whether the current level has a row in levDetails; a level without one can be neither won
  // nor opened, as that would report a configuration error as a success.
  bool hasLevelRow() const;
  // What the mission has come to, for what watches the run from outside.
  MissionProgress progress() const;

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  platform::Routine DelayInEnemySpawn();
  // Hides the banner of head shot number `showing`, unless a later head shot has shown it again.
  platform::Routine DelayToHideHeadShotImage(int showing);
  platform::Routine waitlevelComplete();
  platform::Routine waitGameOver();
  platform::Routine lateMenuGo();

  // Whether the level controller has lost the level by its countdown; the mission is over then.
  bool lostByLevelTime();
  void endLevelTimer();
  void askForInterstitial();
  void fadeMe(float seconds);
  InappOrRewardedScript* coinService(std::string_view request);
  EnemySpawner* spawner(std::string_view request);
  void setActive(const platform::Ref<platform::SceneObject>& object, bool on,
                 std::string_view field);
  void setText(const platform::Ref<platform::Text>& text, const std::string& value,
               std::string_view field);

  // The ending that took effect: the first of a win and a death reported. Both flags above end up
  // set when the other is reported later, so they alone cannot tell which one the player saw.
  enum class Ending { None, Won, Lost };
  Ending ending_ = Ending::None;
  bool doubleRewardPaid_ = false;
  // The banner's own place, taken the first time it shows; each showing starts from there.
  std::optional<platform::Vec3> headShotRest_;
  int headShotShowing_ = 0;  // counts the banner's showings
  platform::OwnedTween headShotSlide_;
};

}  // namespace game
