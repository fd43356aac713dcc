#include "scenes/menus/menu_tables.hpp"

namespace scenes {

const std::array<game::PlayerStatistics, kRosterPlayers>& rosterPlayers() {
  // name, stamina, batch, aim, experience, picture, locked, purchased, price
  static const std::array<game::PlayerStatistics, kRosterPlayers> players = {{
      {"Recruit", 0.40f, 0.20f, 0.35f, 0.10f, "player-recruit", false, true, 0},
      {"Scout", 0.55f, 0.30f, 0.45f, 0.25f, "player-scout", true, false, 100},
      {"Ranger", 0.60f, 0.40f, 0.55f, 0.40f, "player-ranger", true, false, 250},
      {"Marksman", 0.50f, 0.50f, 0.80f, 0.50f, "player-marksman", true, false, 450},
      {"Commando", 0.75f, 0.60f, 0.65f, 0.65f, "player-commando", true, false, 700},
      {"Veteran", 0.80f, 0.80f, 0.75f, 0.85f, "player-veteran", true, false, 1000},
      {"Legend", 0.95f, 1.00f, 0.90f, 1.00f, "player-legend", true, false, 1400},
  }};
  return players;
}

const std::array<game::CharacterSpecs, kShopItems>& characterItems() {
  // damage, range, accuracy, magazine bars, picture, price
  static const std::array<game::CharacterSpecs, kShopItems> items = {{
      {0.30f, 0.30f, 0.40f, 0.30f, "character-trooper", 0},
      {0.40f, 0.45f, 0.50f, 0.40f, "character-desert", 200},
      {0.55f, 0.50f, 0.60f, 0.55f, "character-jungle", 500},
      {0.70f, 0.65f, 0.70f, 0.65f, "character-arctic", 900},
      {0.85f, 0.80f, 0.85f, 0.80f, "character-night", 1400},
  }};
  return items;
}

const std::array<game::GunSpecs, kShopItems>& gunItems() {
  // damage, range, accuracy, magazine bars, picture, price
  static const std::array<game::GunSpecs, kShopItems> items = {{
      {0.30f, 0.35f, 0.55f, 0.40f, "gun-carbine", 0},
      {0.45f, 0.40f, 0.50f, 0.60f, "gun-smg", 150},
      {0.60f, 0.60f, 0.65f, 0.50f, "gun-rifle", 400},
      {0.75f, 0.55f, 0.55f, 0.90f, "gun-lmg", 800},
      {0.95f, 0.95f, 0.90f, 0.20f, "gun-sniper", 1500},
  }};
  return items;
}

const std::array<MissionScreen, 5>& missionScreens() {
  static const std::array<MissionScreen, 5> screens = {{
      {1, game::Scenes::SelectionFree, "FREE MODE", {0.20f, 0.42f, 0.22f, 1.0f}},
      {2, game::Scenes::SelectionSimple, "SIMPLE MODE", {0.55f, 0.45f, 0.25f, 1.0f}},
      {3, game::Scenes::SelectionKiller, "KILLER MODE", {0.50f, 0.16f, 0.14f, 1.0f}},
      {4, game::Scenes::SelectionHard, "HARD MODE", {0.45f, 0.58f, 0.70f, 1.0f}},
      {5, game::Scenes::SelectionExpert, "EXPERT MODE", {0.22f, 0.20f, 0.30f, 1.0f}},
  }};
  return screens;
}

}  // namespace scenes
