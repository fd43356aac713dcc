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
  screenBackdrop(root);
  label(root, "Title", {460, 900, 1000, 120}, "YOUR COINS", theme::Type::Title);
  auto& cash = root.addComponent<game::RewardedManager>();
  platform::SceneObject& balance = panel(root, "Balance", {660, 620, 600, 180});
  cash.cashText = label(balance, "Cash", {0, 0, 600, 180}, "0", theme::Type::Hero);
  cash.cashText->setIcon("coin");
  cash.cashText->setColor(theme::kAccent);
  platform::SceneObject& alert = panel(root, "Alert", {460, 400, 1000, 140}, true);
  alert.setActive(false);
  label(alert, "AlertText", {0, 0, 1000, 140}, "", theme::Type::Heading);
  cash.alertMessage = alert;
  // The video's button marks the cash screen's reward as the one to pay, then asks the coin
  // service for the video as every other video button does; the cash screen pays when it ends.
  platform::Button& video =
      withIcon(primary(button(root, "BtnThousandCoins", {260, 200, 640, 130},
                              "WATCH A VIDEO: 1000 COINS", cash, "ShowRewarded", 0)),
               "video");
  if (services.coins)
    alsoBind(video, *services.coins, "RewardedbtnFunction");
  addShine(video);
  withIcon(button(root, "BtnUnlockAll", {1020, 200, 640, 130},
                  "UNLOCK ALL MISSIONS: " + std::to_string(kUnlockAllPrice) + " COINS", cash,
                  "UnlockLevels", kUnlockAllPrice),
           "unlock");
  auto& link = root.addComponent<SceneLink>();
  withIcon(button(root, "BtnBack", {60, 40, 300, 110}, "BACK", link, "OpenScene",
                  std::string("ModeSelection")),
           "back");
}

}  // namespace scenes
