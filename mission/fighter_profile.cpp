/*
 * Turns the menu bars into multipliers and scales the player's kit by them. fighterProfile builds
 * the factors with barFactor, and applyFighterProfile multiplies them into the body, health and
 * guns in place. It must therefore run once on an unscaled kit: a second call would scale the
 * scaled values again.
 */
#include "mission/fighter_profile.hpp"

#include <algorithm>
#include <cmath>

#include "menus/character_specs.hpp"
#include "menus/player_statistics.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"

namespace game {

namespace {
// How far a bar moves its factor either way from the plain soldier's 1.
constexpr float kBarReach = 0.25f;
}  // namespace

float barFactor(float bar, bool lessIsBetter) {
  // NaN counts as the plain soldier's half bar.
  const float b = std::isnan(bar) ? 0.5f : std::clamp(bar, 0.0f, 1.0f);
  // A bar of 0.8 gives 2 * 0.25 * 0.3 = 0.15, so the factor is 1.15, or 0.85 when less is better.
  const float offset = 2.0f * kBarReach * (b - 0.5f);
  return lessIsBetter ? 1.0f - offset : 1.0f + offset;
}

FighterProfile fighterProfile(const PlayerStatistics& soldier, const CharacterSpecs& character) {
  FighterProfile p;
  p.walkSpeed = barFactor(soldier.Stamina);
  p.hitPoints = barFactor(soldier.Batch);
  // The two bars multiply: both full give 0.75 * 0.75 = 0.5625 of the plain spread.
  p.spread = barFactor(soldier.Aim, true) * barFactor(character.Accuracy, true);
  p.reloadTime = barFactor(soldier.Experience, true);
  p.damage = barFactor(character.Damage);
  p.range = barFactor(character.Range);
  p.magazine = barFactor(character.MagzinSize);
  return p;
}

void applyFighterProfile(const FighterProfile& profile, platform::PlayerBody& body,
                         platform::PlayerHealth& health, std::span<platform::Weapon* const> guns) {
  body.walkSpeed *= profile.walkSpeed;
  health.maxHitPoints *= profile.hitPoints;
  health.hitPoints = health.maxHitPoints;
  for (platform::Weapon* gun : guns) {
    if (gun == nullptr)
      continue;
    gun->damage *= profile.damage;
    gun->range *= profile.range;
    gun->spread *= profile.spread;
    gun->reloadTime *= profile.reloadTime;
    // 30 rounds at 0.75 make 22.5, rounded to 23.
    gun->maxAmmo = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(gun->maxAmmo) * profile.magazine)));
    // Only ever lowers the loaded rounds; a magazine grown from 30 to 38 still holds 30.
    gun->currentAmmo = std::min(gun->currentAmmo, gun->maxAmmo);
  }
}

}  // namespace game
