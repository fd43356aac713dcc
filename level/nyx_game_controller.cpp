/*
 * Gives the level controller its table of operations by name, its range-checked lookups and its
 * handling of unset objects. Level numbers start at 1 and player indexes at 0. An unset object is
 * logged and skipped, so the calling step carries on.
 */
#include "level/nyx_game_controller.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

const platform::OperationTable& Nyx_GameController::operations() const {
  // Built on the first call and shared by all controllers; it holds member pointers, not an
  // instance.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("LevelTimer", &Nyx_GameController::LevelTimer)
        .add("LevelCheck", &Nyx_GameController::LevelCheck)
        .add("PauseGame", &Nyx_GameController::PauseGame)
        .add("ResumeGame", &Nyx_GameController::ResumeGame)
        .add("ShowHelpScreen", &Nyx_GameController::ShowHelpScreen)
        .add("RetryLevel", &Nyx_GameController::RetryLevel)
        .add("NextLevel", &Nyx_GameController::NextLevel)
        .add("MainMenu", &Nyx_GameController::MainMenu);
    return t;
  }();
  return table;
}

LevelInformation* Nyx_GameController::playedLevel() {
  if (currentLevel < 1 || currentLevel > static_cast<int>(levelInformation.size()))
    return nullptr;
  // With 3 levels, numbers 1 to 3 give elements 0 to 2. Resizing levelInformation can invalidate
  // the pointer.
  return &levelInformation[static_cast<std::size_t>(currentLevel - 1)];
}

PlayerInformation* Nyx_GameController::player(int index) {
  if (index < 0 || index >= static_cast<int>(players.size()))
    return nullptr;
  return &players[static_cast<std::size_t>(index)];
}

void Nyx_GameController::reportMissing(std::string_view field, std::string_view consequence) {
  // A field already in the set is not inserted again, so a later report is dropped even if its
  // consequence differs.
  if (!reported_.emplace(field).second)
    return;
  log().error("Nyx_GameController." + std::string(field) + " is not set; " +
              std::string(consequence));
}

void Nyx_GameController::setShown(const platform::Ref<platform::SceneObject>& target, bool on,
                                  std::string_view field) {
  if (!target) {
    reportMissing(field, on ? "it was not shown" : "it was not hidden");
    return;
  }
  target->setActive(on);
}

}  // namespace game
