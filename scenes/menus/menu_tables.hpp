#pragma once
// The menus' own values, as a designer sets them: the five mission screens, the ad settings and the
// addresses the main menu opens. What the roster and the shops sell is in scenes/armory.hpp.

#include <array>
#include <string_view>

#include "core/scenes.hpp"
#include "platform/engine/color.hpp"

namespace scenes {

// The character shop has no `Scenes` value; the main menu's link loads it by this name.
inline constexpr std::string_view kCharacterShopScene = "CharacterSelection";

// One mission screen per mode.
struct MissionScreen {
  int mode;
  game::Scenes scene;
  std::string_view title;
  platform::Color tint;
};
const std::array<MissionScreen, 5>& missionScreens();

// Settings of the ad manager; none of them is ever written to the log.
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

inline constexpr std::string_view kPrivacyPolicyAddress = "https://paradrop.example.com/privacy";
// Seconds the splash screen stays before the main menu.
inline constexpr float kSplashWaitSeconds = 3.0f;

}  // namespace scenes
