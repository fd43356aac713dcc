/*
 * Asks the mission manager's single instance afresh on each call and stores nothing.
 */
#include "mission/mission_progress.hpp"

#include "mission/game_manager.hpp"

namespace game {

std::optional<MissionProgress> missionProgress() {
  if (const GameManager* mission = GameManager::Instance())
    return mission->progress();
  return std::nullopt;
}

}  // namespace game
