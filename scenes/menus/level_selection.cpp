// "LevelSelection": the cash screen that the rewarded level unlock reloads once it has paid.
// It shows the balance and the unlock's alert; nothing in the menus leads to it, as the unlock
// it sells opens nothing the mission screens read.

#include <string>

#include "menus/rewarded_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/scene_link.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildLevelSelection(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "LevelSelection");
  backdrop(root, "Backdrop", {0.09f, 0.11f, 0.13f, 1.0f}, "modes-backdrop");
  label(root, "Title", {460, 880, 1000, 140}, "YOUR CASH", 80);
  auto& cash = root.addComponent<game::RewardedManager>();
  cash.cashText = label(root, "Cash", {460, 600, 1000, 120}, "0", 72);
  platform::SceneObject& alert = placedChild(root, "Alert", {460, 380, 1000, 140});
  alert.setActive(false);
  label(alert, "AlertText", {0, 0, 1000, 140}, "", 48);
  cash.alertMessage = alert;
  auto& link = root.addComponent<SceneLink>();
  button(root, "BtnBack", {60, 60, 300, 110}, "BACK", link, "OpenScene",
         std::string("ModeSelection"));
}

}  // namespace scenes
