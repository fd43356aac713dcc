// The level start: which level and player are played, the shared state, the saved settings,
// and the level itself (countdown, objectives, items, player, content, first objective); the
// objective progression and the player switch.

#include <cstdint>
#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "core/settings_panel_api.hpp"
#include "level/nyx_game_controller.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

// Terrain choices as the settings panel stores them, by index.
constexpr int kLowResolution = 512;
constexpr int kHighResolution = 1024;
constexpr int kDetailPerPatch = 8;

std::string number(int value) {
  return std::to_string(value);
}

}  // namespace

// ---- creation and scene start ----------------------------------------------------------------

void Nyx_GameController::onCreate() {
  // Opens the preference store now, so the first read in the level does not.
  Preferences::Instance();
  InitializeVariables();
  ResetVariables();
  log().info("scen name" + sceneName(Scenes::GamePlay));
  log().info(number(modeNumber()));
}

void Nyx_GameController::onStart() {
  // A level that ended before left the game frozen and the sound paused.
  time().setScale(1.0f);
  engine().system<platform::Audio>().setPaused(false);
  LevelAndPlayerDecision();
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  if (!run.initialized)
    InitGame();
  // The saved terrain and audio choices apply here rather than at creation: by the first frame
  // every component of the scene has been created, so a settings panel in this same scene has
  // registered itself whichever of the two was built first, and the save record exists.
  if (SettingsPanelApi* panel = SettingsPanelApi::Registered(engine())) {
    // A level's ground can be a scene of its own loaded on top of this one (a mission's
    // battlefield comes a frame later): its terrain gets the choices when it arrives.
    if (engine().findComponent<platform::Terrain>() != nullptr)
      LoadTerrainSettings();
    else
      startRoutine(ApplySettingsWhenTheTerrainArrives());
    panel->FindAllSoundSources();
  }
  InitLevel();
  log().info("Player Index GamePlay: " + number(run.currentPlayerIndex));
}

void Nyx_GameController::InitializeVariables() {
  minutes = 0;
  seconds = 0;
  currentLevel = 0;
  currentPlayerIndex = 0;
  finishCount = 0;
  calculatedReward = 0;
  timePercentage = 0.0f;
  timer.clear();
}

void Nyx_GameController::ResetVariables() {
  Nyx_GameManager::Instance().gameStatus.reset();
}

void Nyx_GameController::LevelAndPlayerDecision() {
  const Nyx_GameManager& run = Nyx_GameManager::Instance();
  if (run.sessionStatus) {
    currentLevel = run.currentLevel;
    currentPlayerIndex = run.currentPlayerIndex;
    return;
  }
  // Opened without the menus (while building a level, say): the scene names its own start.
  currentLevel = levelDebugging.levelNumber;
  currentPlayerIndex = levelDebugging.playerNumber;
  log().info("No level was chosen in the menus; playing the scene's own start: level " +
             number(currentLevel) + ", player " + number(currentPlayerIndex));
}

void Nyx_GameController::InitGame() {
  Nyx_SaveData::Instance() = Nyx_SaveData();
  Nyx_LoadSaved::LoadProgress();
  Nyx_GameManager::Instance().initialized = true;
}

void Nyx_GameController::InitLevel() {
  SoundsCheck();
  const bool freePlay = Nyx_GameManager::Instance().freePlay;
  // Every level step reads the played level's record, so a number that names none stops them
  // all here, before any of them reads outside the list; the player still appears.
  const bool levelFound = freePlay || playedLevel() != nullptr;
  if (!levelFound) {
    log().error("Level Number not assigned within range");
    Nyx_GameManager::Instance().objectives = 0;
    levelDebugging.objectivesLeft = 0;
  }
  if (!freePlay && levelFound) {
    InitTimer();
    InitLevelObjectives();
    InitLevelItems();
  }
  SpawnPlayers();
  if (!freePlay && levelFound) {
    ActivateLevel();
    ActivateFinishPoint();
  }
  // The countdown's first step runs at once, but only now that the level's time and objective
  // count are in place; the scheduled steps follow every second.
  if (firstTimerStepDue_) {
    firstTimerStepDue_ = false;
    LevelTimer();
  }
}

void Nyx_GameController::SoundsCheck() {
  if (!sounds.countDown && !sounds.levelComplete && !sounds.levelFail)
    log().info("Sounds are not assigned in inspector");
}

void Nyx_GameController::InitTimer() {
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  if (!level->levelTimeSettings.timeBased) {
    setShown(dialogs.timer, false, "dialogs.timer");
    return;
  }
  setShown(dialogs.timer, true, "dialogs.timer");
  scheduleRepeating(&Nyx_GameController::LevelTimer, 1.0, 1.0);
  firstTimerStepDue_ = true;
}

void Nyx_GameController::InitLevelObjectives() {
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  if (level->levelObjectives.empty()) {
    log().error("No Level Objectives have been defined in the inspector !");
    return;
  }
  for (const Objectives& objective : level->levelObjectives) {
    if (objective.finishPoint)
      objective.finishPoint->setActive(false);
  }
}

void Nyx_GameController::InitLevelItems() {
  LevelInformation* level = playedLevel();
  if (level == nullptr || !level->enableLevelItems)
    return;
  if (level->levelItems.empty()) {
    log().error("No Item(s) to spawn");
    return;
  }
  ItemSpawning();
}

void Nyx_GameController::ItemSpawning() {
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  for (const ItemInstantiate& item : level->levelItems) {
    if (!item.itemObject) {
      log().error("No Item(s) object assigned in the inspector");
      continue;
    }
    SetPlayerPosition(item.itemObject, item.spawnPoint);
  }
}

void Nyx_GameController::SetPlayerPosition(const platform::Ref<platform::SceneObject>& playerObject,
                                           const platform::Ref<platform::SceneObject>& spawnPoint) {
  if (!playerObject)
    return;
  if (!spawnPoint) {
    log().error("'" + playerObject->name() + "' has no spawn point assigned; it stays where it is");
    return;
  }
  playerObject->setPosition(spawnPoint->position());
  playerObject->setRotation(spawnPoint->rotation());
}

// ---- players ---------------------------------------------------------------------------------

void Nyx_GameController::SpawnPlayers() {
  const int index = currentPlayerIndex;
  if (players.empty() || index >= static_cast<int>(players.size())) {
    log().error("Player->" + number(index) + " has not been assigned in the inspector !");
    return;
  }
  if (index < 0) {
    // The line names the level's main player, or the index itself when no level is played.
    const LevelInformation* level = playedLevel();
    const int named = level != nullptr ? level->primaryPlayer.playerIndex : index;
    log().error("Player at Index->" + number(named) + " has not been assigned in the inspector !");
    return;
  }
  SwitchControls(1, true);
  setShown(players[static_cast<std::size_t>(index)].playerObject, true,
           "players[" + number(index) + "].playerObject");
}

void Nyx_GameController::SwitchControls(int bit, bool flag) {
  PlayerInformation* current = player(currentPlayerIndex);
  if (current == nullptr)
    return;
  if (!current->playerControls) {
    reportMissing("players[" + number(currentPlayerIndex) + "].playerControls",
                  "that player's controls were not switched");
    return;
  }
  current->playerControls->setAlpha(static_cast<float>(bit));
  current->playerControls->setOperable(flag);
  current->playerControls->setTouchable(flag);
}

void Nyx_GameController::SwitchPlayer(int playerIndex, bool deActivePrevious) {
  PlayerInformation* incoming = player(playerIndex);
  if (incoming == nullptr) {
    log().error("Player at index #" + number(playerIndex) + " does not exist.");
    return;
  }
  if (PlayerInformation* outgoing = player(currentPlayerIndex);
      deActivePrevious && outgoing != nullptr && outgoing->playerObject) {
    outgoing->playerObject->setActive(false);
  }
  SwitchControls(0, false);
  currentPlayerIndex = playerIndex;
  Nyx_GameManager::Instance().currentPlayerIndex = playerIndex;
  setShown(incoming->playerObject, true, "players[" + number(playerIndex) + "].playerObject");
  SwitchControls(1, true);
}

void Nyx_GameController::StopLevelTimer() {
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  // The countdown's steps see the flag and change nothing more; its sound stops now.
  level->levelTimeSettings.timePaused = true;
  if (sounds.countDown)
    sounds.countDown->setActive(false);
}

// ---- the level and its objectives ------------------------------------------------------------

void Nyx_GameController::ActivateLevel() {
  LevelInformation* played = playedLevel();
  if (played == nullptr) {
    log().error("Level Number not assigned within range");
    return;
  }
  for (LevelInformation& level : levelInformation) {
    if (&level == played) {
      setShown(level.levelObject, true,
               "levelInformation[" + number(currentLevel - 1) + "].levelObject");
      continue;
    }
    if (level.primaryPlayer.spawnPoint) {
      if (platform::SceneObject* container = level.primaryPlayer.spawnPoint->parent())
        container->destroy();
    }
    if (level.levelObject)
      level.levelObject->destroy();
  }
  const int count = static_cast<int>(played->levelObjectives.size());
  Nyx_GameManager::Instance().objectives = count;
  levelDebugging.objectivesLeft = count;
  const LevelTime& time = played->levelTimeSettings;
  levelDebugging.levelTime =
      static_cast<float>(static_cast<std::int64_t>(time.minutes) * 60 + time.seconds);
}

void Nyx_GameController::ActivateFinishPoint() {
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  const int k = finishCount;
  if (k > 0)
    DeActivateFinishPoint();
  if (k >= 0 && k < static_cast<int>(level->levelObjectives.size())) {
    if (const auto& target = level->levelObjectives[static_cast<std::size_t>(k)].finishPoint)
      target->setActive(true);
    ShowObjectiveInstruction();
  }
}

void Nyx_GameController::DeActivateFinishPoint() {
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  const int k = finishCount;
  if (k <= 0 || k > static_cast<int>(level->levelObjectives.size()))
    return;
  if (const auto& target = level->levelObjectives[static_cast<std::size_t>(k - 1)].finishPoint)
    target->setActive(false);
}

void Nyx_GameController::ShowObjectiveInstruction() {
  LevelInformation* level = playedLevel();
  const int k = finishCount;
  if (level == nullptr || k < 0 || k >= static_cast<int>(level->levelObjectives.size()))
    return;
  const std::string& instruction =
      level->levelObjectives[static_cast<std::size_t>(k)].objectiveInstruction;
  std::string shown = instruction;
  if (dialogs.instructionText) {
    dialogs.instructionText->setText(instruction);
    shown = dialogs.instructionText->text();
  } else {
    // Without the label the objectives still move on; only their instructions go unseen.
    reportMissing("dialogs.instructionText", "objective instructions are not shown");
  }
  if (shown.empty()) {
    log().error("No Instruction Text have been assigned in the inspector !");
    return;
  }
  finishCount += 1;
}

// ---- terrain ---------------------------------------------------------------------------------

platform::Routine Nyx_GameController::ApplySettingsWhenTheTerrainArrives() {
  const double giveUp = time().time() + kTerrainWaitSeconds;
  co_await platform::until([this, giveUp] {
    return engine().findComponent<platform::Terrain>() != nullptr || time().time() >= giveUp;
  });
  LoadTerrainSettings();
  // What came with the terrain may sound too; the sources found before keep what they got.
  if (engine().findComponent<platform::Terrain>() != nullptr) {
    if (SettingsPanelApi* panel = SettingsPanelApi::Registered(engine()))
      panel->FindAllSoundSources();
  }
}

void Nyx_GameController::LoadTerrainSettings() {
  const std::optional<Nyx_SaveData>& record = Nyx_SaveData::Instance();
  if (!record) {
    log().error("The terrain settings were not applied: the save record has not been made yet");
    return;
  }
  auto* terrain = engine().findComponent<platform::Terrain>();
  if (terrain == nullptr) {
    log().error("The terrain settings were not applied: the scene has no terrain");
    return;
  }
  terrain->setCastShadows(record->castShadowEnable);
  terrain->setDrawTreesAndFoliage(record->treeEnable);
  if (platform::SceneObject* wind = terrain->firstChild())
    wind->setActive(record->windEnable);
  if (record->detailResolution == 1)
    terrain->setDetailResolution(kHighResolution, kDetailPerPatch);
  else if (record->detailResolution == 0)
    terrain->setDetailResolution(kLowResolution, kDetailPerPatch);
  if (record->textureResolution == 1)
    terrain->setBaseMapResolution(kHighResolution);
  else if (record->textureResolution == 0)
    terrain->setBaseMapResolution(kLowResolution);
  switch (record->materialType) {
    case 0:
      terrain->setMaterialKind(platform::TerrainMaterialKind::Standard);
      break;
    case 1:
      terrain->setMaterialKind(platform::TerrainMaterialKind::LegacyDiffuse);
      break;
    case 2:
      terrain->setMaterialKind(platform::TerrainMaterialKind::LegacySpecular);
      break;
    default:
      break;
  }
}

}  // namespace game
