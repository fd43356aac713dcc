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
  screenBackdrop(root);
  auto& emblem = placedChild(root, "Emblem", {810, 620, 300, 260}).addComponent<platform::Image>();
  emblem.setPicture("parachutist");
  emblem.setRaycastTarget(false);
  label(root, "Title", {460, 420, 1000, 180}, "PARADROP", theme::Type::Hero);
  label(root, "Subtitle", {460, 350, 1000, 60}, "COMMANDO SHOOTER", theme::Type::Caption);
  root.addComponent<game::Nyx_SplashScreen>().waitTime = kSplashWaitSeconds;
}

}  // namespace scenes
