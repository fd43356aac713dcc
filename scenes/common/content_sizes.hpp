#pragma once
// How many of each thing the game's content holds: the menus' screens and the gameplay scene are
// both built to these sizes (a roster button and a figure in the helicopter per soldier, a mission
// button and a table row per mission), so they are written once, here.

namespace scenes {

inline constexpr int kRosterPlayers = 7;
// Items of each shop, characters and guns alike.
inline constexpr int kShopItems = 5;
inline constexpr int kMissionsPerMode = 13;

}  // namespace scenes
