#pragma once
// What the ad SDKs tell their listeners about an ad, an error or a reward.

#include <string>

namespace platform {

// The nine places a banner can sit, numbered as the game's settings number them.
enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

struct AdInfo {
  std::string adUnitId;
  std::string format;  // "interstitial", "rewarded" or "banner"
  std::string network = "simulated";
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct BannerState {
  BannerPosition position = BannerPosition::BottomCenter;
  bool shown = false;
};

}  // namespace platform
