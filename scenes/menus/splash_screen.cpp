// The splash screen: the game's name over a backdrop while the run starts; it builds the services
// that live for the whole run and moves on to the main menu.

#include "menus/nyx_splash_screen.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildSplashScreen(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "SplashScreen");
  backdrop(root, "Backdrop", {0.05f, 0.08f, 0.06f, 1.0f}, "splash-backdrop");
  label(root, "Title", {460, 560, 1000, 200}, "PARADROP", 120);
  label(root, "Subtitle", {460, 440, 1000, 100}, "COMMANDO SHOOTER", 48);
  root.addComponent<game::Nyx_SplashScreen>().waitTime = kSplashWaitSeconds;
}

}  // namespace scenes
