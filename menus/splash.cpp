/*
 * Waits out kSplashSeconds in a routine begun at start, then loads the sample scene.
 */
#include "menus/splash.hpp"

#include "core/scenes.hpp"
#include "platform/engine/scene_manager.hpp"

namespace game {

void Splash::onStart() {
  startRoutine(LoadSampleScene());
}

platform::Routine Splash::LoadSampleScene() {
  co_await platform::seconds(kSplashSeconds);
  scenes().loadScene(kSampleScene);
}

}  // namespace game
