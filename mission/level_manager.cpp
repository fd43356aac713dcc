/*
 * Draws a start point at creation, then at start turns the current mode and level into a layout
 * and a player position before saving progress. Modes and levels count from 1 but the lists from
 * 0, so mode 2, level 5 reads levelsClass[1].ModeLevels[4]. A missing entry skips only the steps
 * that depend on it, and the save still follows.
 */
#include "mission/level_manager.hpp"

#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "platform/engine/guards.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

constexpr int kStartPoints = 4;

}  // namespace

const platform::OperationTable& LevelManager::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("SaveLevel", &LevelManager::SaveLevel);
    return t;
  }();
  return table;
}

void LevelManager::onCreate() {
  // Drawn before onStart() needs it and kept, so a repeated SaveLevel() puts the player at the
  // same point.
  NumStore = random().range(0, kStartPoints);
}

void LevelManager::onStart() {
  SaveLevel();
}

// Every mode shows its own layouts and starts at its own points.
void LevelManager::placeLevel(int mode, int level) {
  const std::string group = "LevelManager.levelsClass[" + std::to_string(mode - 1) + "]";
  const ::game::Levels* layouts =
      platform::entryAt(levelsClass, mode - 1, log(),
                        group + " is missing; the level's layout and start are left as they are");
  if (!layouts)
    return;
  // A missing layout does not end the method: the player is still moved to the start point.
  if (auto* layout =
          platform::entryAt(layouts->ModeLevels, level - 1, log(),
                            group + ".ModeLevels has no layout for level " + std::to_string(level)))
    layout->setActive(true);
  const platform::SceneObject* point =
      platform::entryAt(layouts->SpawnPoint, NumStore, log(),
                        group + ".SpawnPoint has no start point " + std::to_string(NumStore) +
                            "; the player starts where the scene put it");
  if (!point)
    return;
  if (auto* player = platform::required(
          Player, log(), "LevelManager.Player is not set; no one was placed at the start point")) {
    player->setPosition(point->position());
    player->setRotation(point->rotation());
  }
}

void LevelManager::SaveLevel() {
  const int mode = modeNumber();
  const int level = Nyx_GameManager::Instance().currentLevel;
  // A mode outside this range shows no layout and moves no one, yet progress is still written.
  if (mode >= kFirstMode && mode <= kLastMode)
    placeLevel(mode, level);
  Nyx_LoadSaved::SaveProgress();
}

}  // namespace game
