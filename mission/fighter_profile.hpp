#pragma once
// What the soldier from the roster and the character from the character shop bring to a fight.
// Each bar those two screens show is one factor here, so what a bar promises is what the mission
// does: a bar at half is the plain soldier (factor 1), a full one a quarter better, an empty one a
// quarter worse, in a straight line between.
//
//   roster     STAMINA     walking speed
//              "BATCH"     hit points (the badge: how much a soldier can take)
//              AIM         the gun's spread, narrower
//              EXPERIENCE  reload time, shorter
//   character  DAMAGE      the gun's damage per shot
//              RANGE       the gun's range
//              ACCURACY    the gun's spread, narrower (on top of AIM)
//              MAGAZINE    rounds in a magazine

#include <span>

#include "platform/kit/fwd.hpp"

namespace game {

struct PlayerStatistics;
struct CharacterSpecs;

struct FighterProfile {
  float walkSpeed = 1.0f;
  float hitPoints = 1.0f;
  float spread = 1.0f;
  float reloadTime = 1.0f;
  float damage = 1.0f;
  float range = 1.0f;
  float magazine = 1.0f;
};

// A bar's factor: 0.75 at an empty bar, 1 at half, 1.25 full (a bar outside 0 to 1 counts as the
// nearest end). `lessIsBetter` turns it round (spread, reload time).
float barFactor(float bar, bool lessIsBetter = false);

FighterProfile fighterProfile(const PlayerStatistics& soldier, const CharacterSpecs& character);

// Puts the profile on the player's kit, taking what the kit holds now as the plain soldier's: the
// body's walking speed, the health's hit points (full), and each gun's damage, range, spread,
// reload time and magazine (at least one round).
void applyFighterProfile(const FighterProfile& profile, platform::PlayerBody& body,
                         platform::PlayerHealth& health, std::span<platform::Weapon* const> guns);

}  // namespace game
