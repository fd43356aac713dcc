#pragma once
// The fourteen notifications of the ad-mediation SDK. Subscribers keep the connection that
// `subscribe` returns (components use Component::connect).

#include <string>

#include "platform/ads/ad_types.hpp"
#include "platform/engine/signal.hpp"

namespace platform {

struct AdNotifications {
  // Interstitials.
  Signal<std::string, AdInfo> interstitialLoaded;
  Signal<std::string, AdError> interstitialLoadFailed;
  Signal<std::string, AdInfo> interstitialDisplayed;
  Signal<std::string, AdInfo> interstitialClicked;
  Signal<std::string, AdInfo> interstitialHidden;
  Signal<std::string, AdError, AdInfo> interstitialDisplayFailed;
  // Rewarded videos.
  Signal<std::string, AdInfo> rewardedLoaded;
  Signal<std::string, AdError> rewardedLoadFailed;
  Signal<std::string, AdInfo> rewardedDisplayed;
  Signal<std::string, AdInfo> rewardedClicked;
  Signal<std::string, AdInfo> rewardedRevenuePaid;
  Signal<std::string, AdInfo> rewardedHidden;
  Signal<std::string, AdError, AdInfo> rewardedDisplayFailed;
  Signal<std::string, AdReward, AdInfo> rewardedReceivedReward;
};

}  // namespace platform
