#pragma once
// The ad manager's settings, as a designer sets them; none of them is ever written to the log.
// The run's services give them to the ad manager they build.

#include <string_view>

namespace scenes {

struct AdSettings {
  std::string_view sdkKey;
  std::string_view moreFun;
  std::string_view bannerID;
  std::string_view interstitialID;
  std::string_view rewardedID;
  std::string_view splashAppID;
  std::string_view storeHost;
};
const AdSettings& adSettings();

}  // namespace scenes
