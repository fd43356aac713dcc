/*
 * Holds the tables behind the shops and derives the gun shop's records from the guns' handling.
 * Each table is a constant static, built on its first call and handed out by reference, so callers
 * share one copy. gunItems runs gunSpecs over guns() in order, so an index means the same gun in
 * both lists.
 */
#include "scenes/common/armory.hpp"

#include <algorithm>
#include <string>

namespace scenes {

const std::array<game::PlayerStatistics, kRosterPlayers>& rosterPlayers() {
  // name, stamina, batch, aim, experience, picture, locked, purchased, price
  static const std::array<game::PlayerStatistics, kRosterPlayers> players = {{
      {"Recruit", 0.50f, 0.50f, 0.50f, 0.50f, "player-recruit", false, true, 0},
      {"Scout", 0.70f, 0.50f, 0.55f, 0.55f, "player-scout", true, false, 100},
      {"Ranger", 0.65f, 0.60f, 0.60f, 0.60f, "player-ranger", true, false, 250},
      {"Marksman", 0.55f, 0.60f, 0.85f, 0.65f, "player-marksman", true, false, 450},
      {"Commando", 0.80f, 0.75f, 0.70f, 0.70f, "player-commando", true, false, 700},
      {"Veteran", 0.80f, 0.85f, 0.80f, 0.90f, "player-veteran", true, false, 1000},
      {"Legend", 0.95f, 1.00f, 0.95f, 1.00f, "player-legend", true, false, 1400},
  }};
  return players;
}

const std::array<game::CharacterSpecs, kShopItems>& characterItems() {
  // damage, range, accuracy, magazine bars, picture, price
  static const std::array<game::CharacterSpecs, kShopItems> items = {{
      {0.50f, 0.50f, 0.50f, 0.50f, "character-trooper", 0},
      {0.55f, 0.60f, 0.55f, 0.55f, "character-desert", 200},
      {0.65f, 0.60f, 0.65f, 0.65f, "character-jungle", 500},
      {0.75f, 0.75f, 0.75f, 0.70f, "character-arctic", 900},
      {0.90f, 0.85f, 0.90f, 0.85f, "character-night", 1400},
  }};
  return items;
}

// Rows are filled by position: two neighbouring numbers swapped still compile, so keep to the
// field order of Gun.
const std::array<Gun, kGuns>& guns() {
  // name, damage, fire rate, spread, range, reload, head-shot factor, magazine, picture, price
  static const std::array<Gun, kGuns> all = {{
      {"Carbine", 30.0f, 6.0f, 1.2f, 70.0f, 1.6f, 2.0f, 30, "gun-carbine", 0},
      {"Smg", 22.0f, 11.0f, 2.0f, 55.0f, 1.4f, 1.8f, 40, "gun-smg", 150},
      {"Rifle", 40.0f, 7.0f, 0.8f, 90.0f, 1.8f, 2.0f, 20, "gun-rifle", 400},
      {"Lmg", 34.0f, 10.0f, 1.6f, 80.0f, 2.6f, 1.8f, 60, "gun-lmg", 800},
      {"Sniper", 95.0f, 3.0f, 0.2f, 160.0f, 2.2f, 3.0f, 10, "gun-sniper", 1500},
  }};
  return all;
}

game::GunSpecs gunSpecs(const Gun& gun) {
  // The Sniper's range and the Lmg's magazine reach exactly 1; anything beyond the full-bar
  // constants stays at 1, and a spread over kWidestSpread would go negative without the lower
  // bound.
  const auto bar = [](float share) { return std::clamp(share, 0.0f, 1.0f); };
  // For the Carbine: damage 30 / 100 = 0.30, range 70 / 160 = 0.44, accuracy 1 - 1.2 / 2.5 = 0.52,
  // magazine 30 / 60 = 0.50.
  return game::GunSpecs{
      .Damage = bar(gun.damage / kFullDamageBar),
      .Range = bar(gun.range / kFullRangeBar),
      .Accuracy = bar(1.0f - gun.spread / kWidestSpread),
      .MagzinSize = bar(static_cast<float>(gun.magazine) / kFullMagazineBar),
      .GunImage = std::string(gun.picture),
      .Price = gun.price,
  };
}

const std::array<game::GunSpecs, kGuns>& gunItems() {
  static const std::array<game::GunSpecs, kGuns> items = [] {
    std::array<game::GunSpecs, kGuns> out;
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = gunSpecs(guns()[i]);
    return out;
  }();
  return items;
}

}  // namespace scenes
