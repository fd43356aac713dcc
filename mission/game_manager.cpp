/*
 * Carries one mission from scene load to its ending. Start-up sets the scene and starts the spawn
 * routine; reports from other components then arrive as direct calls or through the names in
 * operations(). Kills, bombs and head shots only raise counters and refresh the display, while
 * LevelComplete and GameOver compete for the ending, settled by isCompleted, isOver and ending_.
 * The chosen ending plays out as a routine that sleeps between its steps. Whatever depends on the
 * level is looked up from Nyx_GameManager's currentLevel at the moment of use.
 */
#include "mission/game_manager.hpp"

#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "cinematics/fader.hpp"
#include "core/coins.hpp"
#include "core/game_modes.hpp"
#include "core/level_controller_api.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/parachute_api.hpp"
#include "core/preferences.hpp"
#include "core/scenes.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/nyx_level_selection.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/level_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/guards.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

// Mode numbers as modeNumber() returns them, not the zero-based index from ModeNum() that picks
// the environment.
constexpr int kBombMode = 3;
constexpr int kSnowMode = 4;
constexpr double kFindAimDelaySeconds = 3.0;
// The first enemy comes a second into the mission, the win check five seconds after that.
constexpr double kFirstEnemySeconds = 1.0;
constexpr double kWinCheckAfterFirstEnemySeconds = 5.0;
// The head-shot banner stays, slides up to this height and goes.
constexpr double kHeadShotHoldSeconds = 0.5;
constexpr float kHeadShotExitHeight = 700.0f;
constexpr double kHeadShotExitSeconds = 0.5;
// The lost ending: a long fade and a short one over it; the game-over panel comes in between.
constexpr float kGameOverLongFadeSeconds = 4.0f;
constexpr float kGameOverShortFadeSeconds = 2.0f;
constexpr double kGameOverPanelSeconds = 1.5;
constexpr double kMenuDelaySeconds = 0.5;
constexpr int kDoubleRewardFactor = 2;
constexpr int kRandomNumCount = 3;  // RandomNum is drawn from 0 to 2

}  // namespace

// Null when nothing is registered, and also when the registered object is some other
// MissionRewardApi, so callers have to test the result.
GameManager* GameManager::Instance() {
  return dynamic_cast<GameManager*>(MissionRewardApi::Registered());
}

const platform::OperationTable& GameManager::operations() const {
  // Built once, on the first call, and shared by all instances: it holds member pointers, not
  // objects. The names are plain strings, so renaming a method does not rename its entry.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("CountDie", &GameManager::CountDie)
        .add("HeadShotFunction", &GameManager::HeadShotFunction)
        .add("GameOver", &GameManager::GameOver)
        .add("LevelComplete", &GameManager::LevelComplete)
        .add("CountBombs", &GameManager::CountBombs)
        .add("ShowBOmbs", &GameManager::ShowBOmbs)
        .add("showKills", &GameManager::showKills)
        .add("SaveLevel", &GameManager::SaveLevel)
        .add("CoinsDoubleFunction", &GameManager::CoinsDoubleFunction)
        .add("FindAimImageFunction", &GameManager::FindAimImageFunction)
        .add("GameStaticsFunctionOnComplete", &GameManager::GameStaticsFunctionOnComplete)
        .add("btn_pause", &GameManager::btn_pause)
        .add("btn_resume", &GameManager::btn_resume)
        .add("btn_Next", &GameManager::btn_Next)
        .add("btn_Replay", &GameManager::btn_Replay)
        .add("btn_MainMenu", &GameManager::btn_MainMenu)
        .add("btn_moreFun", &GameManager::btn_moreFun)
        .add("DoubleRewardFunction", &GameManager::DoubleRewardFunction)
        .add("OpenStorePanel", &GameManager::OpenStorePanel)
        .add("ParachuteOpenBtnFunction", &GameManager::ParachuteOpenBtnFunction);
    return t;
  }();
  return table;
}

// ---- helpers ---------------------------------------------------------------------------------

void GameManager::setActive(const platform::Ref<platform::SceneObject>& target, bool on,
                            std::string_view field) {
  // The message is assembled on every call, even when the reference is set, because arguments are
  // evaluated before required() runs. `field` serves only that message.
  if (auto* object = platform::required(target, log(),
                                        "GameManager." + std::string(field) +
                                            " is not set; it was not " + (on ? "shown" : "hidden")))
    object->setActive(on);
}

void GameManager::setText(const platform::Ref<platform::Text>& text, const std::string& value,
                          std::string_view field) {
  if (auto* label = platform::required(
          text, log(),
          "GameManager." + std::string(field) + " is not set; \"" + value + "\" is not shown"))
    label->setText(value);
}

// Levels count from 1: with 13 rows, levels 1 to 13 pass while 0 and 14 do not. Logs nothing,
// unlike currentLevelDetails(), whose range test has to stay the same as this one.
bool GameManager::hasLevelRow() const {
  const int level = Nyx_GameManager::Instance().currentLevel;
  return level >= 1 && level <= static_cast<int>(levDetails.size());
}

// A loss by the level's countdown sets isOver but leaves ending_ at None, so it reads as over and
// not won. A death reported after a win sets both flags, yet `won` stays true.
MissionProgress GameManager::progress() const {
  return MissionProgress{
      .over = isCompleted || isOver,
      .won = ending_ == Ending::Won,
      .kills = dieCount,
      .headShots = HeadShotCount,
  };
}

// Hands out a copy, so changing the result does not change the table. For a level without a row
// the error line comes again on each call, for example at every kill through showKills().
levelDetails GameManager::currentLevelDetails() {
  const int level = Nyx_GameManager::Instance().currentLevel;
  if (level < 1 || level > static_cast<int>(levDetails.size())) {
    log().error("GameManager.levDetails has no row for level " + std::to_string(level) +
                "; the level counts as empty and pays nothing");
    return {};
  }
  return levDetails[static_cast<std::size_t>(level - 1)];
}

void GameManager::askForInterstitial() {
  if (AdMediationManager* ads = adManagerFor("an interstitial"))
    ads->ShowInterstitial();
}

// May return null, after the error line; `request` names what was skipped. The callers test the
// result and go on without the service.
InappOrRewardedScript* GameManager::coinService(std::string_view request) {
  InappOrRewardedScript* service = InappOrRewardedScript::_instance();
  if (service == nullptr)
    log().error("No coin service is loaded; " + std::string(request) + " was skipped");
  return service;
}

EnemySpawner* GameManager::spawner(std::string_view request) {
  EnemySpawner* found = EnemySpawner::Instance();
  if (found == nullptr)
    log().error("No enemy spawner is registered; " + std::string(request) + " was skipped");
  return found;
}

// A missing fader costs only the effect: the ending that asked for the fade carries on.
void GameManager::fadeMe(float seconds) {
  if (!fader) {
    log().error("GameManager.fader is not set; the screen was not faded");
    return;
  }
  auto* fade = fader->getComponent<Fader>();
  if (fade == nullptr) {
    log().error("GameManager.fader '" + fader->name() + "' has no Fader; the screen was not faded");
    return;
  }
  fade->FadeMe(seconds);
}

// The level controller of a timed level shows the loss itself when the time runs out: the
// mission is over then, and neither a win nor a death ends it a second time.
bool GameManager::lostByLevelTime() {
  // The status is polled here, when a win or a death is reported, and ending_ is left alone
  // because the level controller presents this loss.
  if (Nyx_GameManager::Instance().gameStatus != kLoose)
    return false;
  isOver = true;
  return true;
}

// A mission won or lost stops the level's countdown, so the time cannot run out on it later.
void GameManager::endLevelTimer() {
  if (LevelControllerApi* level = LevelControllerApi::InScene(engine()))
    level->StopLevelTimer();
}

// ---- mission start ---------------------------------------------------------------------------

void GameManager::onCreate() {
  // Instance() can find this mission only from here on.
  RegisterAsMission();
  askForInterstitial();
}

void GameManager::onStart() {
  schedule(&GameManager::FindAimImageFunction, kFindAimDelaySeconds);

  // An index without an entry leaves the mission running with no environment. Additive loading
  // keeps the gameplay scene, and this component in it, loaded.
  const int modeIndex = Nyx_LevelSelection::ModeNum();
  if (modeIndex >= 0 && modeIndex < static_cast<int>(EnvironmentNames.size())) {
    scenes().loadScene(EnvironmentNames[static_cast<std::size_t>(modeIndex)],
                       platform::LoadMode::Additive);
  } else {
    log().error("GameManager.EnvironmentNames has no entry for the mode index " +
                std::to_string(modeIndex) + "; no environment was loaded");
  }

  const int mode = modeNumber();
  if (mode == kBombMode) {
    // The panel is reached through the counter text, so both the text and its parent are tested
    // before use. The numbers are written in either case.
    if (RemainingBombs && RemainingBombs->object().parent())
      RemainingBombs->object().parent()->setActive(true);
    else
      log().error("GameManager.RemainingBombs has no bomb counter panel to show");
    ShowBOmbs();
  }

  showKills();
  dieCount = 0;

  startRoutine(DelayInEnemySpawn());

  // The spawner's quantities must be in place before its first bomb: if its own start has not
  // come yet (it may come later in this frame, or only when its object is shown again), they are
  // assigned here, once.
  if (EnemySpawner* s = spawner("the first bomb")) {
    if (!s->quantitiesAssigned())
      s->AssignEnemiesQty();
    s->BombSpawnFunction();
  }

  // Undoes what an earlier mission may have left behind: btn_pause sets the scale to 0 and the
  // winning sequence ends with the audio paused, and neither btn_Replay nor btn_Next restores
  // them.
  time().setScale(1.0f);
  engine().system<platform::Audio>().setPaused(false);

  if (!levelManager)
    levelManager = engine().findComponent<LevelManager>();

  const int player = Nyx_GameManager::Instance().currentPlayerIndex;
  if (!UiImage) {
    log().error("GameManager.UiImage is not set; the player's portrait is not shown");
  } else if (player < 0 || player >= static_cast<int>(PlayerImages.size())) {
    log().error("GameManager.PlayerImages has no portrait for player " + std::to_string(player));
  } else {
    UiImage->setPicture(PlayerImages[static_cast<std::size_t>(player)]);
  }

  // Called in every mode, so the snow is also switched off outside the snow mode, whatever state
  // the scene gave it.
  setActive(Snow, mode == kSnowMode, "Snow");
  RandomNum = random().range(0, kRandomNumCount);
}

// The spawner is looked up again after each wait rather than kept, since it may have gone in the
// meantime. The waits add up: first enemy at 1 s, win check at 6 s.
platform::Routine GameManager::DelayInEnemySpawn() {
  co_await platform::seconds(kFirstEnemySeconds);
  if (EnemySpawner* s = spawner("the first enemy"))
    s->SpawnEnemy();
  co_await platform::seconds(kWinCheckAfterFirstEnemySeconds);
  if (!hasLevelRow()) {
    log().error("Level " + std::to_string(Nyx_GameManager::Instance().currentLevel) +
                " has no row in GameManager.levDetails; the win check stays off");
    co_return;
  }
  if (EnemySpawner* s = spawner("the win check"))
    s->ChildCounterActivation();
}

// Scheduled for 3 s after the start. Until it has found something, AimCanvas may be empty, which
// GameStaticsFunctionOnComplete() accepts with an info line.
void GameManager::FindAimImageFunction() {
  statsLevelCompleteClass.AimCanvas = engine().findWithTag(kAimTag);
}

// ---- counters --------------------------------------------------------------------------------

void GameManager::CountDie() {
  // Counting does not end the mission: the total is not compared with noOfEnemies here, and a win
  // comes in only through LevelComplete().
  dieCount += 1;
  showKills();
}

void GameManager::showKills() {
  setText(KillText, std::to_string(dieCount), "KillText");
  setText(noOfEnemiesText, std::to_string(currentLevelDetails().noOfEnemies), "noOfEnemiesText");
}

void GameManager::CountBombs() {
  BombCount += 1;
  ShowBOmbs();
}

// Both numbers count upwards in meaning: with 2 of 5 bombs defused, RemainingBombs reads 2 and
// TotatlNoOfBombs reads 5.
void GameManager::ShowBOmbs() {
  setText(RemainingBombs, std::to_string(BombCount), "RemainingBombs");
  setText(TotatlNoOfBombs, std::to_string(currentLevelDetails().noOfBombs), "TotatlNoOfBombs");
}

// Each showing gets a number, and a routine acts only while its number is the latest. Say head
// shots land at 0 s and 0.7 s: the first slide, begun at 0.5 s, is killed at 0.7 s; routine 1
// wakes at 1.0 s, sees 1 against 2 and leaves; routine 2 slides the banner at 1.2 s and hides it
// at 1.7 s.
void GameManager::HeadShotFunction() {
  if (HeadShotImage) {
    // A head shot while the banner still shows starts it afresh: the last one's slide stops and
    // the banner is back in its place, and only this head shot's routine will hide it.
    headShotSlide_.kill();
    // The resting place is read only once, before any slide has moved the banner. Read later, it
    // could be a point on the way up, and the banner would start from there.
    if (headShotRest_)
      HeadShotImage->setLocalPosition(*headShotRest_);
    else
      headShotRest_ = HeadShotImage->localPosition();
    HeadShotImage->setActive(true);
    if (auto* animation = HeadShotImage->getComponent<platform::TweenAnimation>())
      animation->replay();
    else
      log().error("GameManager.HeadShotImage has no tween animation to play");
  } else {
    log().error("GameManager.HeadShotImage is not set; the head-shot banner is not shown");
  }
  // The head shot counts for the statistics even when there is no banner to show.
  HeadShotCount += 1;
  startRoutine(DelayToHideHeadShotImage(++headShotShowing_));
}

platform::Routine GameManager::DelayToHideHeadShotImage(int showing) {
  co_await platform::seconds(kHeadShotHoldSeconds);
  // Tested after both waits: here for a head shot during the hold, below for one during the slide.
  // Without the second test, this routine would hide a banner that was just shown again.
  if (showing != headShotShowing_)
    co_return;
  if (HeadShotImage)
    headShotSlide_ =
        tween().moveLocalAxis(*HeadShotImage, 1, kHeadShotExitHeight, kHeadShotExitSeconds);
  co_await platform::seconds(kHeadShotExitSeconds);
  if (showing != headShotShowing_)
    co_return;
  if (HeadShotImage)
    HeadShotImage->setActive(false);
}

// ---- endings ---------------------------------------------------------------------------------

void GameManager::LevelComplete() {
  // A repeated report must not start the sequence, and with it the reward, a second time.
  if (isCompleted)
    return;
  if (lostByLevelTime())
    return;
  // Set even when the player is already dead, but then the method stops below: no reward, no
  // panel, and ending_ stays Lost.
  isCompleted = true;
  if (isOver)
    return;
  ending_ = Ending::Won;
  endLevelTimer();
  startRoutine(waitlevelComplete());
}

// The reward and the progress are handled before the first wait, so neither depends on the player
// staying through the 8.5 s of panels.
platform::Routine GameManager::waitlevelComplete() {
  // 0 s: the reward, once per won mission, and the progress.
  changeCoins(currentLevelDetails().RewardAmount);
  SaveLevel();
  co_await platform::seconds(1.5);
  // Fills in the statistics 3 s before their panel appears, so it never shows without them.
  GameStaticsFunctionOnComplete();
  setActive(pnGamePlay, false, "pnGamePlay");
  co_await platform::seconds(3.0);  // 4.5 s
  setActive(fader, false, "fader");
  setActive(pnLevelComplete, true, "pnLevelComplete");
  co_await platform::seconds(1.0);  // 5.5 s
  if (InappOrRewardedScript* coins = coinService("the coin animation"))
    coins->ShowCanvasCoins();
  co_await platform::seconds(1.0);  // 6.5 s
  if (InappOrRewardedScript* coins = coinService("the coin balance"))
    coins->ShowCoins();
  // No further level to go to; btn_Next makes the same test and does nothing there.
  if (Nyx_GameManager::Instance().currentLevel == playableLevels)
    setActive(nextButton, false, "nextButton");
  co_await platform::seconds(2.0);  // 8.5 s (7.5 s has nothing to do)
  askForInterstitial();
  // Stays paused until the next mission's onStart() releases it.
  engine().system<platform::Audio>().setPaused(true);
}

void GameManager::GameStaticsFunctionOnComplete() {
  if (statsLevelCompleteClass.AimCanvas)
    statsLevelCompleteClass.AimCanvas->setActive(false);
  else
    log().info("No aiming overlay was found to hide on the level-complete panel");
  // Read once for both lines below, so a missing row is logged once here. The kill total shown is
  // the row's noOfEnemies, not dieCount.
  const levelDetails row = currentLevelDetails();
  setText(statsLevelCompleteClass.headShotText,
          std::string(kHeadShotLabel) + std::to_string(HeadShotCount), "headShotText");
  setText(statsLevelCompleteClass.totalKilled,
          std::string(kTotalKilledLabel) + std::to_string(row.noOfEnemies), "totalKilled");
  setText(statsLevelCompleteClass.totalReward,
          std::string(kTotalRewardLabel) + std::to_string(row.RewardAmount), "totalReward");
}

void GameManager::GameOver() {
  if (isOver)
    return;
  // Set before the test for a win, so a death after a win is still recorded. That closes
  // doubleRewardOpen(), while the winning sequence runs on and ending_ stays Won.
  isOver = true;
  if (isCompleted || lostByLevelTime())
    return;
  ending_ = Ending::Lost;
  endLevelTimer();
  fadeMe(kGameOverLongFadeSeconds);
  startRoutine(waitGameOver());
}

platform::Routine GameManager::waitGameOver() {
  fadeMe(kGameOverShortFadeSeconds);
  co_await platform::seconds(kGameOverPanelSeconds);
  setActive(pnGameOver, true, "pnGameOver");
  setActive(pnGamePlay, false, "pnGamePlay");
  askForInterstitial();
}

// ---- progress and coins ----------------------------------------------------------------------

void GameManager::SaveLevel() {
  const int level = Nyx_GameManager::Instance().currentLevel;
  auto& record = Nyx_SaveData::Instance();
  if (record && hasLevelRow()) {
    // Works through a pointer into the save record, tested for null first. With level 4 the
    // highest open, winning 4 opens 5; winning 2 again changes nothing.
    if (int* open = unlockedLevels(*record, modeNumber()); open && *open == level)
      *open = level + 1;
  }
  // Runs even when no level was opened.
  Nyx_LoadSaved::SaveProgress();
}

// isCompleted alone is not enough: it is also set when a win is reported after a death, and isOver
// rules that case out.
bool GameManager::doubleRewardOpen() const {
  return isCompleted && !isOver && !doubleRewardPaid_;
}

void GameManager::CoinsDoubleFunction() {
  if (!doubleRewardOpen()) {
    log().info(doubleRewardPaid_ ? "The double reward of this mission was paid already"
                                 : "The double reward waits for a won mission; nothing was paid");
    return;
  }
  // Closed before the coins change, so a second call finds the offer gone.
  doubleRewardPaid_ = true;
  // Paid on top of the reward given at the win: a row worth 100 pays 100 then and 200 here, 300 in
  // all. Widening before the multiplication keeps a large amount from overflowing int.
  changeCoins(kDoubleRewardFactor * static_cast<std::int64_t>(currentLevelDetails().RewardAmount));
  if (doubleRewardButton)
    doubleRewardButton->setActive(false);
}

// ---- buttons ---------------------------------------------------------------------------------

void GameManager::btn_pause() {
  time().setScale(0.0f);
  setActive(pnGamePlay, false, "pnGamePlay");
  setActive(pnPause, true, "pnPause");
  askForInterstitial();
}

void GameManager::btn_resume() {
  time().setScale(1.0f);
  setActive(pnGamePlay, true, "pnGamePlay");
  setActive(pnPause, false, "pnPause");
}

void GameManager::btn_Next() {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  if (run.currentLevel == playableLevels)
    return;
  // The level lives in Nyx_GameManager rather than in this component, so the mission loaded next
  // reads the new number. btn_Replay leaves it alone and gets the same level again.
  run.currentLevel += 1;
  scenes().loadScene(kLoadingScene);
}

void GameManager::btn_Replay() {
  scenes().loadScene(kLoadingScene);
}

void GameManager::btn_MainMenu() {
  // Comes before the routine: from the pause panel the scale is still 0, and a wait measured in
  // game time would not end.
  time().setScale(1.0f);
  startRoutine(lateMenuGo());
}

platform::Routine GameManager::lateMenuGo() {
  co_await platform::seconds(kMenuDelaySeconds);
  scenes().loadScene(sceneName(Scenes::MainMenu));
}

void GameManager::btn_moreFun() {}

// Pays nothing itself. The payment is CoinsDoubleFunction(), which tests doubleRewardOpen() again
// because the state may change before it is called.
void GameManager::DoubleRewardFunction() {
  if (!doubleRewardOpen()) {
    log().info("The double reward of this mission is not on offer; no video was asked for");
    return;
  }
  if (InappOrRewardedScript* coins = coinService("the double reward")) {
    // Set before the request, so that the service already knows which reward is meant when the
    // video is asked for.
    coins->isDoubleReward = true;
    coins->RewardedbtnFunction();
  }
}

void GameManager::OpenStorePanel() {
  if (InappOrRewardedScript* coins = coinService("the store panel"))
    coins->InappPanelCallFunction();
}

void GameManager::ParachuteOpenBtnFunction() {
  const int player = Nyx_GameManager::Instance().currentPlayerIndex;
  platform::SceneObject* holder =
      platform::entryAt(ParachuteFunctionsObjects, player, log(),
                        "GameManager.ParachuteFunctionsObjects has no parachute for player " +
                            std::to_string(player));
  // No usable entry for this player, so there is nothing to open.
  if (holder == nullptr)
    return;
  if (auto* parachute = holder->getComponent<ParachuteApi>()) {
    parachute->Openparachute();
    return;
  }
  log().error("'" + holder->name() + "' carries no parachute to open");
}

}  // namespace game
