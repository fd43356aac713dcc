/*
 * Drives the ad manager by hand and counts the rewards that come back. The show methods fetch the
 * manager through adManagerFor at each call and keep no pointer to it. Rewards arrive separately,
 * through the signal connected in onEnable.
 */
#include "ads/sample_scene.hpp"

#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/text.hpp"

namespace game {

const platform::OperationTable& SampleScene::operations() const {
  // One table for all instances, built on first use.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("ShowTestBanner", &SampleScene::ShowTestBanner)
        .add("ShowInterstitial", &SampleScene::ShowInterstitial)
        .add("ShowRewarded", &SampleScene::ShowRewarded)
        .add("RewardComplete", &SampleScene::RewardComplete);
    return t;
  }();
  return table;
}

void SampleScene::onEnable() {
  // Ended at onDisable by the engine.
  connect(AdMediationManager::OnRewardedVideoCompleted(engine()), &SampleScene::RewardComplete);
}

void SampleScene::onGui() {
  // Asked on every GUI pass, so a screen set up without a manager says so once, not every frame.
  AdMediationManager* ads = AdMediationManager::Instance();
  // Instance() is used for the test because it logs nothing; adManagerFor is called below just for
  // its error line.
  if (ads == nullptr) {
    if (!splashReported_) {
      // This flag is never reset, so the line appears at most once per component, even if a
      // manager comes and goes later.
      splashReported_ = true;
      adManagerFor("the splash ad");
    }
    return;
  }
  ads->ShowSplashAd();
}

void SampleScene::ShowTestBanner() {
  if (AdMediationManager* ads = adManagerFor("the banner"))
    ads->ShowBanner();
}

void SampleScene::ShowInterstitial() {
  if (AdMediationManager* ads = adManagerFor("an interstitial"))
    ads->ShowInterstitial();
}

void SampleScene::ShowRewarded() {
  if (AdMediationManager* ads = adManagerFor("a rewarded video"))
    ads->ShowRewarded();
}

// Also listed as an operation, so a call by that name counts like a paid reward.
void SampleScene::RewardComplete() {
  // Counted before the label is checked: without a label the count still goes from 2 to 3, and
  // only the display is skipped.
  ++countReward;
  if (!rewardText) {
    log().error("SampleScene.rewardText is not set; the reward count is not shown");
    return;
  }
  rewardText->setText(std::to_string(countReward));
}

}  // namespace game
