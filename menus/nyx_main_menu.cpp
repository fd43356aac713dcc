/*
 * Sets up the main menu when its scene starts and answers its buttons, which reach the methods by
 * name through the operation table. Buttons either change scene or hand the work to the coin
 * service or the ad manager. Both services are fetched at each use and tested for null, so a
 * missing one costs only the feature that needed it. The start-up steps share the stored
 * preferences, which decide whether the banner is shown and whether the first-run gift is still
 * due.
 */
#include "menus/nyx_main_menu.hpp"

#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "core/coins.hpp"
#include "core/preferences.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/screen_services.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/graphics/particle_effect.hpp"

namespace game {

const platform::OperationTable& Nyx_MainMenu::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("btn_mode", &Nyx_MainMenu::btn_mode)
        .add("btn_start", &Nyx_MainMenu::btn_start)
        .add("btn_weapon", &Nyx_MainMenu::btn_weapon)
        .add("Play", &Nyx_MainMenu::Play)
        .add("QuitBtnFunction", &Nyx_MainMenu::QuitBtnFunction)
        .add("Exit", &Nyx_MainMenu::Exit)
        .add("RateUs", &Nyx_MainMenu::RateUs)
        .add("MoreGames", &Nyx_MainMenu::MoreGames)
        .add("Privacy", &Nyx_MainMenu::Privacy)
        .add("StoreButtonFunction", &Nyx_MainMenu::StoreButtonFunction)
        .add("rewardedBtnFunction", &Nyx_MainMenu::rewardedBtnFunction)
        .add("InitGame", &Nyx_MainMenu::InitGame);
    return t;
  }();
  return table;
}

void Nyx_MainMenu::onStart() {
  resumeGameTime(*this);
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the coin display"))
    coins->ShowCoins();
  InitGame();
  reapplySoundSettings(engine());
  // Only a stored 0 asks for the banner; with any other value the ad manager is not even looked
  // up.
  if (Preferences::Instance()->Removeads() == 0) {
    if (AdMediationManager* ads = adManagerFor("the banner"))
      ads->ShowBanner();
  }
  // Comes after ShowCoins, so the coin display has already been asked for when the gift changes
  // the balance.
  giveFirstRunGift();
}

void Nyx_MainMenu::giveFirstRunGift() {
  auto prefs = Preferences::Instance();
  if (prefs->FirstTimeReward() != 0)
    return;
  // Marking the gift as given is what makes it a single payment: the next call finds a nonzero
  // value and returns. The coins are added outside the coin service, so without that service the
  // player loses only the message.
  prefs->FirstTimeReward(1);
  changeCoins(kNewUserRewardCoins);
  // The balance on screen catches up when the player presses OK on the message.
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the new-user reward message")) {
    coins->PurchasesPanelTextShow(std::string(kNewUserRewardMessage));
    // Marks this message as a gain to celebrate on OK. The plain message from tellIfNotOpened does
    // not set the flag.
    coins->IsRewardedButton = true;
  }
}

// The manager is fetched again on each pass, so one that appears later is still asked.
// `reportedNoAdManager_` keeps its absence from writing an error line on every pass.
void Nyx_MainMenu::onGui() {
  AdMediationManager* ads = AdMediationManager::Instance();
  if (ads == nullptr) {
    if (!reportedNoAdManager_)
      log().error("No ad manager is loaded; the splash advertisement was skipped");
    reportedNoAdManager_ = true;
    return;
  }
  ads->ShowSplashAd();
}

void Nyx_MainMenu::InitGame() {
  initGameOnce(engine());
}

void Nyx_MainMenu::btn_mode() {
  loadSceneNow(*this, sceneName(Scenes::ModeSelection));
}

void Nyx_MainMenu::btn_start() {
  loadSceneNow(*this, sceneName(Scenes::ModeSelection));
}

void Nyx_MainMenu::btn_weapon() {
  loadSceneNow(*this, sceneName(Scenes::GunSelection));
}

void Nyx_MainMenu::Play() {
  // The fade is requested before the effect is checked, so an unset `particle` costs an error line
  // but not the scene change.
  fadeToScene(*this, sceneName(nextScene));
  if (particle)
    particle->play();
  else
    log().error("Nyx_MainMenu.particle is not set; no effect was played");
}

void Nyx_MainMenu::QuitBtnFunction() {
  if (!exitDialogBox) {
    log().error("Nyx_MainMenu.exitDialogBox is not set; there is no exit dialog to open");
    return;
  }
  platform::SceneObject& dialog = *exitDialogBox;
  // Each opening pops in from nothing, even over a pop-in still under way.
  engine().tweens().killTweensOf(dialog);
  dialog.setActive(true);
  // A finished pop-in leaves the dialog at scale 1, so without this reset a later opening would
  // have nothing to grow from.
  dialog.setLocalScale(platform::Vec3(0.0f));
  tween().scale(dialog, platform::Vec3(1.0f), kExitDialogPopSeconds);
}

void Nyx_MainMenu::Exit() {
  app().quit();
}

void Nyx_MainMenu::RateUs() {
  // The result of the opening call goes straight to tellIfNotOpened, so a false puts the message
  // on screen.
  if (AdMediationManager* ads = adManagerFor("the store listing"))
    tellIfNotOpened(ads->openStoreListing());
}

void Nyx_MainMenu::MoreGames() {
  if (AdMediationManager* ads = adManagerFor("the more-games page"))
    tellIfNotOpened(ads->openMoreGames());
}

void Nyx_MainMenu::Privacy() {
  // An empty address ends here with an error line, before the system is asked to open anything.
  if (privacyPolicyAddress.empty()) {
    log().error("Nyx_MainMenu.privacyPolicyAddress is not set; nothing was opened");
    return;
  }
  tellIfNotOpened(app().openAddress(privacyPolicyAddress));
}

// Shared by RateUs, MoreGames and Privacy. Success stays silent; a failure borrows the coin
// service's message panel.
void Nyx_MainMenu::tellIfNotOpened(bool opened) {
  // A button that seems to do nothing is worse than one that says it cannot.
  if (opened)
    return;
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the message that no page opened"))
    coins->PurchasesPanelTextShow(std::string(kCannotOpenPageMessage));
}

void Nyx_MainMenu::StoreButtonFunction() {
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the store panel"))
    coins->InappPanelCallFunction();
}

void Nyx_MainMenu::rewardedBtnFunction() {
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the rewarded-video button"))
    coins->RewardedbtnFunction();
}

}  // namespace game
