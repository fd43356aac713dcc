#pragma once
// The ad test screen: buttons that show the banner, an interstitial and a rewarded video, a count
// of the rewards paid out, and a splash request on every GUI pass.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class SampleScene : public platform::Component {
 public:
  platform::Ref<platform::Text> rewardText;
  int countReward = 0;

  void ShowTestBanner();
  void ShowInterstitial();
  void ShowRewarded();
  // Counts one paid-out reward and shows the count.
  void RewardComplete();

  const platform::OperationTable& operations() const override;

 protected:
  void onEnable() override;
  void onGui() override;

 private:
  bool splashReported_ = false;
};

}  // namespace game
