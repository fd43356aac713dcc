/*
 * Hands out one constant set of ad settings, built on the first call; its views point at string
 * literals, which outlive every caller.
 */
#include "scenes/common/ad_settings.hpp"

namespace scenes {

const AdSettings& adSettings() {
  static const AdSettings settings{
      .sdkKey = "paradrop-mediation-key",
      .moreFun = "https://paradrop.example.com/more-games",
      .bannerID = "paradrop-banner",
      .interstitialID = "paradrop-interstitial",
      .rewardedID = "paradrop-rewarded",
      .splashAppID = "paradrop-splash",
      .storeHost = "play.google.com",
  };
  return settings;
}

}  // namespace scenes
