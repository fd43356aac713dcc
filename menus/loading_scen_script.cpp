/*
 * Restores normal game speed on start, then runs a routine that waits and begins an asynchronous
 * load of the gameplay scene.
 */
#include "menus/loading_scen_script.hpp"

#include "core/scenes.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_manager.hpp"

namespace game {

void loadingScenScript::onStart() {
  time().setScale(1.0f);
  startRoutine(LoadScene());
}

platform::Routine loadingScenScript::LoadScene() {
  co_await platform::seconds(kLoadingScreenSeconds);
  scenes().loadSceneAsync(sceneName(Scenes::GamePlay));
}

}  // namespace game
