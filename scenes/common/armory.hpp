#pragma once
// What the shops sell and the fight uses, in one place: the roster's players, the characters and
// the guns. A gun's handling is its one description: the gun shop's bars are worked out from it
// (gunItems), so the bars say what the gun does in the player's hands. The roster's and the
// characters' bars are the values themselves; what each bar does in a mission is
// game::fighterProfile.

#include <array>
#include <string_view>

#include "menus/character_specs.hpp"
#include "menus/gun_specs.hpp"
#include "menus/player_statistics.hpp"
#include "scenes/common/content_sizes.hpp"

namespace scenes {

inline constexpr int kGuns = kShopItems;

// Player 0 is free; the prices climb so that each new player costs about what a few missions of a
// later mode pay. Player 0's bars are all at half: the plain soldier.
const std::array<game::PlayerStatistics, kRosterPlayers>& rosterPlayers();
// Item 0 is free in both shops; character 0's bars are all at half.
const std::array<game::CharacterSpecs, kShopItems>& characterItems();

// How a gun of the gun shop fires in the player's hands, its picture and its price.
struct Gun {
  std::string_view name;
  float damage;      // per shot
  float fireRate;    // shots per second
  float spread;      // degrees each way
  float range;       // metres
  float reloadTime;  // seconds
  float headShotFactor;
  int magazine;  // rounds
  std::string_view picture;
  int price;
};
// In the order of the gun shop: carbine, smg, rifle, lmg, sniper.
const std::array<Gun, kGuns>& guns();

// A full bar in the gun shop: a shot of this much damage, this range, no spread at all, a
// magazine of this many rounds; a spread of kWidestSpread or more shows an empty ACCURACY bar.
inline constexpr float kFullDamageBar = 100.0f;
inline constexpr float kFullRangeBar = 160.0f;
inline constexpr float kWidestSpread = 2.5f;
inline constexpr float kFullMagazineBar = 60.0f;
// The gun shop's record of a gun: its bars worked out from its handling, its picture and price.
game::GunSpecs gunSpecs(const Gun& gun);
const std::array<game::GunSpecs, kGuns>& gunItems();

}  // namespace scenes
