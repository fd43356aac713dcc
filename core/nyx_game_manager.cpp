/*
 * Holds the state shared by the scenes of a run and passes level events on to the scene's
 * controller. TaskComplete and GameLoose change the state first and then look the controller up by
 * tag, so when none is found the change still stands. SwitchPlayer only forwards.
 */
#include "core/nyx_game_manager.hpp"

#include <string>

#include "core/level_controller_api.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

Nyx_GameManager& Nyx_GameManager::Instance() {
  return platform::Engine::current().context().get<Nyx_GameManager>();
}

LevelControllerApi* Nyx_GameManager::levelController(std::string_view operation) {
  platform::Engine& engine = platform::Engine::current();
  const std::string prefix = "No level controller for " + std::string(operation) + ": ";
  platform::SceneObject* holder = engine.findWithTag(kGameControllerTag);
  if (holder == nullptr) {
    engine.log().error(prefix + "no active object is tagged \"" + std::string(kGameControllerTag) +
                       "\"");
    return nullptr;
  }
  auto* controller = holder->getComponent<LevelControllerApi>();
  if (controller == nullptr) {
    engine.log().error(prefix + "the object \"" + holder->name() + "\" tagged \"" +
                       std::string(kGameControllerTag) + "\" has none");
  }
  return controller;
}

void Nyx_GameManager::TaskComplete() {
  // At 0 the count stays put but the level check still runs, so a further call after the last
  // objective checks again.
  if (objectives > 0)
    --objectives;
  if (LevelControllerApi* controller = levelController("TaskComplete"))
    controller->LevelCheck(0);
}

void Nyx_GameManager::GameLoose(int reasonIndex) {
  // An empty gameStatus compares unequal to kLoose, so the first loss passes this test.
  if (gameStatus == kLoose) {
    platform::Engine::current().log().error("Game loose being called multiple times !");
    return;
  }
  // Set before the controller is called, so a GameLoose made from inside LevelCheck stops at the
  // test above. It stays set even when no controller is found, and until gameStatus is changed
  // further calls only log.
  gameStatus = std::string(kLoose);
  if (LevelControllerApi* controller = levelController("GameLoose"))
    controller->LevelCheck(reasonIndex);
}

void Nyx_GameManager::SwitchPlayer(int index, bool deActivatePrevious) {
  if (LevelControllerApi* controller = levelController("SwitchPlayer"))
    controller->SwitchPlayer(index, deActivatePrevious);
}

}  // namespace game
