/*
 * Keeps a coin balance on screen and changes it in two ways: a completed rewarded video adds
 * coins, and UnlockLevels takes a price and stores the unlock. The balance lives in Preferences,
 * so each change goes through changeCoins and showCash then redraws the text from the stored
 * value. ShowRewarded only sets index; payment waits for the ad event connected in onEnable.
 * Messages go through alert, which schedules their hiding.
 */
#include "menus/rewarded_manager.hpp"

#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "core/coins.hpp"
#include "core/preferences.hpp"
#include "core/scenes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/shared_instance.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

constexpr int kThousandCoins = 1000;
constexpr double kReloadDelaySeconds = 2.0;
constexpr double kAlertSeconds = 3.0;

}  // namespace

RewardedManager* RewardedManager::Instance() {
  return platform::SharedInstance<RewardedManager>::get();
}

const platform::OperationTable& RewardedManager::operations() const {
  // Built on the first call and shared by every instance; it holds member function pointers, not
  // objects.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("ShowRewarded", &RewardedManager::ShowRewarded)
        .add("onRewardedVideoCompleted", &RewardedManager::onRewardedVideoCompleted)
        .add("UnlockLevels", &RewardedManager::UnlockLevels)
        .add("HideMessage", &RewardedManager::HideMessage)
        .add("ReloadScene", &RewardedManager::ReloadScene);
    return t;
  }();
  return table;
}

void RewardedManager::onCreate() {
  platform::SharedInstance<RewardedManager>::set(*this);
  showCash(Preferences::Instance()->Coins());
}

void RewardedManager::onEnable() {
  connect(AdMediationManager::OnRewardedVideoCompleted(engine()),
          &RewardedManager::onRewardedVideoCompleted);
}

void RewardedManager::showCash(int coins) {
  if (!cashText) {
    log().error("RewardedManager.cashText is not set; the balance is not shown");
    return;
  }
  cashText->setText(std::to_string(coins));
}

void RewardedManager::alert(std::string_view message) {
  platform::Text* text = nullptr;
  if (alertMessage) {
    alertMessage->setActive(true);
    if (platform::SceneObject* first = alertMessage->child(0))
      text = first->getComponent<platform::Text>();
  }
  if (text == nullptr) {
    log().error("RewardedManager.alertMessage has no text in its first child; \"" +
                std::string(message) + "\" is not shown");
  } else {
    text->setText(std::string(message));
  }
  // Scheduled even when no text was found, because the panel may already have been activated above
  // and would otherwise stay up. HideMessage copes with an unset panel.
  schedule(&RewardedManager::HideMessage, kAlertSeconds);
}

void RewardedManager::ShowRewarded(int id) {
  index = id;
}

void RewardedManager::onRewardedVideoCompleted() {
  // index is left as it is after a payment, so a later completed video pays again while it stays
  // 0.
  if (index != 0)
    return;
  alert(kThousandCoinsAlert);
  changeCoins(kThousandCoins);
  showCash(Preferences::Instance()->Coins());
}

void RewardedManager::UnlockLevels(int price) {
  if (price < 0) {
    // A negative price would pay the player for unlocking.
    log().error("UnlockLevels was given the price " + std::to_string(price) + "; nothing changed");
    return;
  }
  auto prefs = Preferences::Instance();
  // A balance equal to the price is enough: 500 coins at a price of 500 leaves 0. A price of 0
  // unlocks without a deduction.
  if (prefs->Coins() < price) {
    alert(kNotEnoughCashAlert);
    return;
  }
  changeCoins(-static_cast<std::int64_t>(price));
  prefs = Preferences::Instance();
  prefs->LevelUnlock(kAllLevelsUnlocked);
  showCash(prefs->Coins());
  alert(kAllLevelsUnlockedAlert);
  // Two seconds is shorter than the alert's three, so the message is still up when the scene
  // change is requested.
  schedule(&RewardedManager::ReloadScene, kReloadDelaySeconds);
}

void RewardedManager::HideMessage() {
  if (alertMessage)
    alertMessage->setActive(false);
}

void RewardedManager::ReloadScene() {
  scenes().loadScene(kLevelSelectionScene);
}

}  // namespace game
