#pragma once
// The menus' own values, as a designer sets them: the five mission screens, the ad settings and the
// addresses the main menu opens. What the roster and the shops sell is in scenes/common/armory.hpp.

#include <array>
#include <string_view>

#include "core/scenes.hpp"
#include "scenes/common/content_sizes.hpp"

namespace scenes {

// The character shop has no `Scenes` value; the main menu's link loads it by this name.
inline constexpr std::string_view kCharacterShopScene = "CharacterSelection";

// One mission screen per mode, with the mode's name and what it is, in a line (the mode screen's
// cards say it). Its colour is the theme's (theme::modeColour).
struct MissionScreen {
  int mode;
  game::Scenes scene;
  std::string_view title;
  std::string_view description;
};
const std::array<MissionScreen, 5>& missionScreens();

inline constexpr std::string_view kPrivacyPolicyAddress = "https://paradrop.example.com/privacy";
// Seconds the splash screen stays before the main menu: long enough to read the name, short
// enough that a phone's browser shows the menu within two seconds of opening the page.
inline constexpr float kSplashWaitSeconds = 1.2f;

}  // namespace scenes
