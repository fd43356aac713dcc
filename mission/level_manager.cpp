#include "mission/level_manager.hpp"

#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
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
  NumStore = random().range(0, kStartPoints);
}

void LevelManager::onStart() {
  SaveLevel();
}

void LevelManager::SaveLevel() {
  const int mode = modeNumber();
  const int level = Nyx_GameManager::Instance().currentLevel;
  if (mode >= kFirstMode && mode <= kLastMode) {
    // Every mode shows its own layouts and starts at its own points.
    const std::string group = "LevelManager.levelsClass[" + std::to_string(mode - 1) + "]";
    if (mode > static_cast<int>(levelsClass.size())) {
      log().error(group + " is missing; the level's layout and start are left as they are");
    } else {
      const ::game::Levels& layouts = levelsClass[static_cast<std::size_t>(mode - 1)];
      if (level >= 1 && level <= static_cast<int>(layouts.ModeLevels.size()) &&
          layouts.ModeLevels[static_cast<std::size_t>(level - 1)]) {
        layouts.ModeLevels[static_cast<std::size_t>(level - 1)]->setActive(true);
      } else {
        log().error(group + ".ModeLevels has no layout for level " + std::to_string(level));
      }
      const bool hasPoint = NumStore >= 0 &&
                            NumStore < static_cast<int>(layouts.SpawnPoint.size()) &&
                            layouts.SpawnPoint[static_cast<std::size_t>(NumStore)];
      if (!hasPoint) {
        log().error(group + ".SpawnPoint has no start point " + std::to_string(NumStore) +
                    "; the player starts where the scene put it");
      } else if (!Player) {
        log().error("LevelManager.Player is not set; no one was placed at the start point");
      } else {
        const platform::SceneObject& point =
            *layouts.SpawnPoint[static_cast<std::size_t>(NumStore)];
        Player->setPosition(point.position());
        Player->setRotation(point.rotation());
      }
    }
  }
  Nyx_LoadSaved::SaveProgress();
}

}  // namespace game
