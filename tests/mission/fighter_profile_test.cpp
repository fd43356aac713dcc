// What a bar of the roster or the character shop does in a fight: half a bar is the plain
// soldier, a full one a quarter better, an empty one a quarter worse; each bar reaches its own
// part of the kit, and nothing else.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "menus/character_specs.hpp"
#include "menus/player_statistics.hpp"
#include "mission/fighter_profile.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "tests/support/fresh_engine.hpp"

namespace game::test {
namespace {

// The factor is a straight line, 0.75 plus half the bar, so 0.9 gives 0.75 + 0.45 = 1.2. A bar
// outside 0 to 1 counts as the nearer end: -3 gives 0.75 and 7 gives 1.25. NaN has no nearer end
// and gives the neutral 1.0.
TEST(FighterProfile, ABarsFactorRunsFromThreeQuartersToFiveQuarters) {
  struct Case {
    float bar;
    float more;  // the factor where more is better
  };
  const Case cases[] = {{0.0f, 0.75f},
                        {0.5f, 1.0f},
                        {1.0f, 1.25f},
                        {0.9f, 1.2f},
                        {-3.0f, 0.75f},
                        {7.0f, 1.25f},
                        {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    EXPECT_FLOAT_EQ(barFactor(c.bar), c.more);
    // Where less is better the factor is mirrored about 1: the bar of 0.9 that gives 1.2 gives 0.8
    // here, while half a bar and NaN stay at 1.0.
    EXPECT_FLOAT_EQ(barFactor(c.bar, true), 2.0f - c.more) << "less is better";
  }
}

TEST(FighterProfile, EachBarReachesItsOwnPartOfTheKit) {
  // One bar full at a time, the others at half: only its own factor moves.
  struct Case {
    const char* bar;
    PlayerStatistics soldier;
    CharacterSpecs character;
    FighterProfile expected;
  };
  // Half bars give a factor of 1.0, so a factor that moves in a row comes from the one bar that
  // row fills.
  const PlayerStatistics plainSoldier{"", 0.5f, 0.5f, 0.5f, 0.5f, "", false, true, 0};
  const CharacterSpecs plainCharacter{0.5f, 0.5f, 0.5f, 0.5f, "", 0};
  // The pointer to member picks the bar to fill, and the lambda changes a copy, so plainSoldier
  // stays plain for the later rows.
  auto soldierWith = [&](float PlayerStatistics::*bar) {
    PlayerStatistics s = plainSoldier;
    s.*bar = 1.0f;
    return s;
  };
  auto characterWith = [&](float CharacterSpecs::*bar) {
    CharacterSpecs c = plainCharacter;
    c.*bar = 1.0f;
    return c;
  };
  // A row names only the factor it expects to move; the others keep FighterProfile's own defaults.
  // The first row names none and so ties those defaults to what half bars give.
  const Case cases[] = {
      {"none", plainSoldier, plainCharacter, {}},
      {"STAMINA", soldierWith(&PlayerStatistics::Stamina), plainCharacter, {.walkSpeed = 1.25f}},
      {"BATCH", soldierWith(&PlayerStatistics::Batch), plainCharacter, {.hitPoints = 1.25f}},
      {"AIM", soldierWith(&PlayerStatistics::Aim), plainCharacter, {.spread = 0.75f}},
      {"EXPERIENCE",
       soldierWith(&PlayerStatistics::Experience),
       plainCharacter,
       {.reloadTime = 0.75f}},
      {"DAMAGE", plainSoldier, characterWith(&CharacterSpecs::Damage), {.damage = 1.25f}},
      {"RANGE", plainSoldier, characterWith(&CharacterSpecs::Range), {.range = 1.25f}},
      {"ACCURACY", plainSoldier, characterWith(&CharacterSpecs::Accuracy), {.spread = 0.75f}},
      {"MAGAZINE", plainSoldier, characterWith(&CharacterSpecs::MagzinSize), {.magazine = 1.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    const FighterProfile p = fighterProfile(c.soldier, c.character);
    // All seven factors are compared in each row, so a bar that also reached another part of the
    // kit would fail here.
    EXPECT_FLOAT_EQ(p.walkSpeed, c.expected.walkSpeed);
    EXPECT_FLOAT_EQ(p.hitPoints, c.expected.hitPoints);
    EXPECT_FLOAT_EQ(p.spread, c.expected.spread);
    EXPECT_FLOAT_EQ(p.reloadTime, c.expected.reloadTime);
    EXPECT_FLOAT_EQ(p.damage, c.expected.damage);
    EXPECT_FLOAT_EQ(p.range, c.expected.range);
    EXPECT_FLOAT_EQ(p.magazine, c.expected.magazine);
  }
  // AIM and ACCURACY both narrow the spread, one after the other.
  PlayerStatistics sharp = soldierWith(&PlayerStatistics::Aim);
  // The factors multiply: 0.75 x 0.75 = 0.5625, where taking off two quarters would give 0.5.
  EXPECT_FLOAT_EQ(fighterProfile(sharp, characterWith(&CharacterSpecs::Accuracy)).spread, 0.5625f);
}

TEST(FighterProfile, TheKitTakesTheProfileOnWhatItHolds) {
  platform::test::FreshEngine fresh;
  platform::SceneObject& player = fresh.engine.createObject("Player");
  auto& body = player.addComponent<platform::PlayerBody>();
  auto& health = player.addComponent<platform::PlayerHealth>();
  health.hitPoints = 40.0f;  // hurt before: the soldier still starts whole
  auto& rifle = player.createChild("Rifle").addComponent<platform::Weapon>();
  rifle.damage = 40.0f;
  rifle.range = 90.0f;
  rifle.spread = 0.8f;
  rifle.reloadTime = 2.0f;
  rifle.maxAmmo = 20;
  rifle.currentAmmo = 20;
  auto& sniper = player.createChild("Sniper").addComponent<platform::Weapon>();
  sniper.maxAmmo = 1;
  sniper.currentAmmo = 1;
  const FighterProfile p{.walkSpeed = 1.2f,
                         .hitPoints = 1.1f,
                         .spread = 0.5f,
                         .reloadTime = 0.75f,
                         .damage = 1.25f,
                         .range = 0.8f,
                         .magazine = 0.76f};
  // The null entry is an empty slot: applyFighterProfile has to pass over it and still treat the
  // two real weapons.
  platform::Weapon* const carried[] = {&rifle, &sniper, nullptr};
  applyFighterProfile(p, body, health, carried);
  // Scaled from the value the component starts with: 5 x 1.2 = 6.
  EXPECT_FLOAT_EQ(body.walkSpeed, 6.0f);
  EXPECT_FLOAT_EQ(health.maxHitPoints, 110.0f);
  // Filled to the new maximum, not scaled: the 40 from before would otherwise come to 44.
  EXPECT_FLOAT_EQ(health.hitPoints, 110.0f);
  // Each weapon value is multiplied by its own factor: 40 x 1.25 = 50, 90 x 0.8 = 72, 0.8 x 0.5 =
  // 0.4 and 2 x 0.75 = 1.5.
  EXPECT_FLOAT_EQ(rifle.damage, 50.0f);
  EXPECT_FLOAT_EQ(rifle.range, 72.0f);
  EXPECT_FLOAT_EQ(rifle.spread, 0.4f);
  EXPECT_FLOAT_EQ(rifle.reloadTime, 1.5f);
  EXPECT_EQ(rifle.maxAmmo, 15) << "20 x 0.76, to the nearest round";
  EXPECT_EQ(rifle.currentAmmo, 15) << "no more loaded than the magazine holds";
  EXPECT_EQ(sniper.maxAmmo, 1) << "a magazine holds a round at least";
}

}  // namespace
}  // namespace game::test
