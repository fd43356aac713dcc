/*
 * Gets the run ready first, then waits in a routine and hands over to the main menu.
 */
#include "menus/nyx_splash_screen.hpp"

#include "core/scenes.hpp"
#include "menus/screen_services.hpp"
#include "platform/engine/scene_manager.hpp"

namespace game {

const platform::OperationTable& Nyx_SplashScreen::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("InitGame", &Nyx_SplashScreen::InitGame);
    return t;
  }();
  return table;
}

void Nyx_SplashScreen::onStart() {
  resumeGameTime(*this);
  InitGame();
  // The routine suspends during the wait, so onStart returns at once. InitGame has run by then,
  // ahead of the main menu's load.
  startRoutine(LoadScene());
}

void Nyx_SplashScreen::InitGame() {
  initGameOnce(engine());
}

platform::Routine Nyx_SplashScreen::LoadScene() {
  co_await platform::seconds(waitTime);
  scenes().loadSceneAsync(sceneName(Scenes::MainMenu));
}

}  // namespace game
