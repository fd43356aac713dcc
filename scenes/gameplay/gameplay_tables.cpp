#include "scenes/gameplay/gameplay_tables.hpp"

#include <algorithm>

namespace scenes {

namespace {

// What sets each mode's soldiers apart. Every soldier sees 40 m and shoots from 32 m, in every
// mode: the player's guns reach 55 m and more, and soldiers that could not shoot back from where
// they were shot at made the first modes a shooting gallery. The simple mode's soldiers are the
// free mode's, better shots; from the bomb mode on they hit as hard and as surely, and each mode
// fires faster and reacts sooner; the expert mode's take the most. Tuned with the human pilot
// (scripts/difficulty-table; the measured table is in docs/ARCHITECTURE.md).
struct ModeSoldiers {
  float maxHealth;
  float accuracy;
  float damage;
  float fireInterval;
  float reactionTime;
};
constexpr std::array<ModeSoldiers, kGameplayModes> kModeSoldiers = {{
    {80.0f, 0.30f, 5.0f, 0.90f, 0.80f},
    {90.0f, 0.35f, 6.0f, 0.84f, 0.72f},
    {100.0f, 0.50f, 8.0f, 0.78f, 0.64f},
    {110.0f, 0.50f, 8.0f, 0.72f, 0.56f},
    {120.0f, 0.45f, 8.0f, 0.72f, 0.52f},
}};
constexpr float kSightRange = 40.0f;
constexpr float kAttackRange = 32.0f;

platform::EnemyKind rifleman(int modeIndex) {
  const ModeSoldiers& mode = kModeSoldiers[static_cast<std::size_t>(modeIndex)];
  platform::EnemyKind kind;
  kind.name = "Rifleman";
  kind.maxHealth = mode.maxHealth;
  kind.sightRange = kSightRange;
  kind.attackRange = kAttackRange;
  kind.accuracy = mode.accuracy;
  kind.damage = mode.damage;
  kind.fireInterval = mode.fireInterval;
  kind.reactionTime = mode.reactionTime;
  return kind;
}

// Quicker on its feet, thinner skin, shorter reach.
platform::EnemyKind scout(int modeIndex) {
  // Starts from the same mode's rifleman, so changes there carry over; at index 0 health becomes
  // 80 * 0.75 = 60 and attack range 22 * 0.8 = 17.6.
  platform::EnemyKind kind = rifleman(modeIndex);
  kind.name = "Scout";
  kind.maxHealth *= 0.75f;
  kind.walkSpeed = 2.0f;
  kind.runSpeed = 4.4f;
  kind.attackRange *= 0.8f;
  kind.preferredDistance = 10.0f;
  kind.coverHealthFraction = 0.3f;
  return kind;
}

std::array<std::array<platform::EnemyKind, kEnemyKindsPerMode>, kGameplayModes> makeKinds() {
  std::array<std::array<platform::EnemyKind, kEnemyKindsPerMode>, kGameplayModes> out;
  for (int m = 0; m < kGameplayModes; ++m)
    out[static_cast<std::size_t>(m)] = {rifleman(m), scout(m)};
  return out;
}

}  // namespace

const std::array<platform::EnemyKind, kEnemyKindsPerMode>& enemyKinds(int modeIndex) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const auto kinds = makeKinds();
  return kinds[static_cast<std::size_t>(std::clamp(modeIndex, 0, kGameplayModes - 1))];
}

platform::Color skyColor(int modeIndex) {
  static constexpr std::array<platform::Color, kGameplayModes> skies = {{
      {0.42f, 0.64f, 0.88f, 1.0f},
      {0.52f, 0.68f, 0.86f, 1.0f},
      {0.50f, 0.60f, 0.72f, 1.0f},
      {0.78f, 0.80f, 0.84f, 1.0f},
      {0.40f, 0.38f, 0.56f, 1.0f},
  }};
  return skies[static_cast<std::size_t>(std::clamp(modeIndex, 0, kGameplayModes - 1))];
}

const std::array<GunSights, kShopItems>& gunSights() {
  // carbine, smg, rifle, lmg, sniper
  static constexpr std::array<GunSights, kShopItems> sights = {{
      {1.4f, false},
      {1.25f, false},
      {1.6f, false},
      {1.4f, false},
      {4.0f, true},
  }};
  return sights;
}

std::vector<std::string> tutorialLines() {
  return {"Drag the left of the screen (or use W A S D) to walk.",
          "Drag the right (or move the mouse) to look; hold AIM (or the right button) to zoom.",
          "Hold FIRE (or the left mouse button) to shoot; R reloads.",
          "Health packs heal you. Clear the area of every hostile."};
}

std::string_view briefing(int modeIndex) {
  static constexpr std::array<std::string_view, kGameplayModes> lines = {
      "Free mode: clear the meadow of every hostile. Take your time.",
      "Simple mode: the village is held by a patrol. Drive them out.",
      "Killer mode: bombs are planted on the base. Defuse them all and take out the guards.",
      "Hard mode: the snowfield outpost is well defended. Stay in cover.",
      "Expert mode: the enemy's best are waiting. Every shot counts.",
  };
  return lines[static_cast<std::size_t>(std::clamp(modeIndex, 0, kGameplayModes - 1))];
}

platform::Color characterUniform(int character) {
  // Trooper, desert, jungle, arctic, night: the colours the character shop's pictures show.
  static constexpr std::array<platform::Color, kCharacters> cloth = {{
      {0.42f, 0.45f, 0.30f, 1.0f},
      {0.76f, 0.64f, 0.42f, 1.0f},
      {0.20f, 0.36f, 0.18f, 1.0f},
      {0.86f, 0.89f, 0.93f, 1.0f},
      {0.14f, 0.15f, 0.20f, 1.0f},
  }};
  return cloth[static_cast<std::size_t>(std::clamp(character, 0, kCharacters - 1))];
}

}  // namespace scenes
