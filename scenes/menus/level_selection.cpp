// "LevelSelection": the cash screen, reached from the mode screen. It shows the balance, sells
// every mission of every mode at once (the mission screens open them all once bought) and pays
// 1000 coins for a watched rewarded video; it reloads itself after the unlock has paid.

#include <string>

#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/rewarded_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/scene_link.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

namespace {

// Every mission of every mode for about what the first two modes pay: a shortcut for a player
// who would rather not play up to a mode's later missions, never a way past the shops.
constexpr int kUnlockAllPrice = 3000;

}  // namespace

void buildLevelSelection(platform::Engine& engine) {
  RunServices& services = ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "LevelSelection");
  backdrop(root, "Backdrop", {0.09f, 0.11f, 0.13f, 1.0f}, "modes-backdrop");
  label(root, "Title", {460, 880, 1000, 140}, "YOUR CASH", 80);
  auto& cash = root.addComponent<game::RewardedManager>();
  cash.cashText = label(root, "Cash", {460, 600, 1000, 120}, "0", 72);
  platform::SceneObject& alert = placedChild(root, "Alert", {460, 380, 1000, 140});
  alert.setActive(false);
  label(alert, "AlertText", {0, 0, 1000, 140}, "", 48);
  cash.alertMessage = alert;
  // The video's button marks the cash screen's reward as the one to pay, then asks the coin
  // service for the video as every other video button does; the cash screen pays when it ends.
  platform::Button& video = button(root, "BtnThousandCoins", {260, 200, 640, 130},
                                   "WATCH A VIDEO: 1000 COINS", cash, "ShowRewarded", 0);
  if (services.coins)
    alsoBind(video, *services.coins, "RewardedbtnFunction");
  addShine(video);
  button(root, "BtnUnlockAll", {1020, 200, 640, 130},
         "UNLOCK ALL MISSIONS: " + std::to_string(kUnlockAllPrice), cash, "UnlockLevels",
         kUnlockAllPrice);
  auto& link = root.addComponent<SceneLink>();
  button(root, "BtnBack", {60, 60, 300, 110}, "BACK", link, "OpenScene",
         std::string("ModeSelection"));
}

}  // namespace scenes
