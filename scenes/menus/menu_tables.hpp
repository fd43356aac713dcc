#pragma once
// The menus' own values, as a designer sets them: the roster's players, the characters and guns of
// the two shops with their bars and prices, the five mission screens and the addresses the main
// menu opens.

#include <array>
#include <string_view>

#include "core/scenes.hpp"
#include "menus/character_specs.hpp"
#include "menus/gun_specs.hpp"
#include "menus/player_statistics.hpp"
#include "platform/engine/color.hpp"
#include "scenes/common/content_sizes.hpp"

namespace scenes {

// The character shop has no `Scenes` value; the main menu's link loads it by this name.
inline constexpr std::string_view kCharacterShopScene = "CharacterSelection";

// Player 0 is free; the prices climb so that each new player costs about what a few missions of a
// later mode pay.
const std::array<game::PlayerStatistics, kRosterPlayers>& rosterPlayers();
// Item 0 is free in both shops.
const std::array<game::CharacterSpecs, kShopItems>& characterItems();
const std::array<game::GunSpecs, kShopItems>& gunItems();

// One mission screen per mode.
struct MissionScreen {
  int mode;
  game::Scenes scene;
  std::string_view title;
  platform::Color tint;
};
const std::array<MissionScreen, 5>& missionScreens();

inline constexpr std::string_view kPrivacyPolicyAddress = "https://paradrop.example.com/privacy";
// Seconds the splash screen stays before the main menu.
inline constexpr float kSplashWaitSeconds = 3.0f;

}  // namespace scenes
