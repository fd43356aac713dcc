// The player's health: damage and its clamps, death raised once, healing, the pain overlay on
// every hurt, and hunger and thirst (off unless turned on).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit_fixture.hpp"

namespace platform::test {
namespace {

class PainRecorder : public PainOverlay {
 public:
  std::vector<double> shown;
  void showPain() override { shown.push_back(time().time()); }
};

class HealthTest : public KitTest {
 protected:
  HealthTest() {
    SceneObject& o = object("Player", kVecZero);
    health = &o.addComponent<PlayerHealth>();
    pain = &object("PainOverlay", kVecZero).addComponent<PainRecorder>();
    listening.push_back(
        events().playerDied.subscribe([this](const Ref<SceneObject>&) { ++deaths; }));
  }
  DamageInfo hit(float amount, bool melee = false) {
    DamageInfo d;
    d.amount = amount;
    d.melee = melee;
    d.attackerPosition = Vec3(3.0f, 0.0f, 4.0f);
    return d;
  }

  PlayerHealth* health = nullptr;
  PainRecorder* pain = nullptr;
  int deaths = 0;
  std::vector<Connection> listening;
};

TEST_F(HealthTest, DamageLowersTheHitPointsAndTheLastBlowKillsOnce) {
  struct Step {
    float amount;
    float hitPointsAfter;
    int painsAfter;
    int deathsAfter;
  };
  const std::vector<Step> steps = {
      {20.0f, 80.0f, 1, 0},         {0.0f, 80.0f, 1, 0},  // nothing landed: no flash
      {-30.0f, 80.0f, 1, 0},                              // negative damage heals nobody
      {std::nanf(""), 80.0f, 1, 0},                       // nor does a broken number
      {79.5f, 0.5f, 2, 0},          {10.0f, 0.0f, 3, 1},  // clamped at 0, dead
      {10.0f, 0.0f, 3, 1},                                // the dead take no more
  };
  for (const Step& s : steps) {
    health->takeDamage(hit(s.amount, true));
    EXPECT_FLOAT_EQ(health->hitPoints, s.hitPointsAfter) << s.amount;
    EXPECT_EQ(static_cast<int>(pain->shown.size()), s.painsAfter) << s.amount;
    EXPECT_EQ(deaths, s.deathsAfter) << s.amount;
  }
  EXPECT_TRUE(health->dead());
  EXPECT_FALSE(health->alive());
  EXPECT_TRUE(health->lastHit().melee);
  EXPECT_EQ(health->lastHit().attackerPosition, Vec3(3.0f, 0.0f, 4.0f));
  health->heal(50.0f);
  EXPECT_FLOAT_EQ(health->hitPoints, 0.0f);  // no healing the dead
}

TEST_F(HealthTest, HealingStopsAtTheMaximumAndFoodFillsTheMeters) {
  health->takeDamage(hit(10.0f));
  health->heal(20.0f);
  EXPECT_FLOAT_EQ(health->hitPoints, 100.0f);  // 90 + 20, as far as the maximum allows

  health->hungerAndThirst = true;
  health->hunger = 30.0f;
  health->thirst = 95.0f;
  health->takeDamage(hit(40.0f));
  health->heal(10.0f);  // a first-aid kit: the meters stay
  EXPECT_FLOAT_EQ(health->hitPoints, 70.0f);
  EXPECT_FLOAT_EQ(health->hunger, 30.0f);
  health->heal(10.0f, true);  // eating and drinking
  EXPECT_FLOAT_EQ(health->hitPoints, 80.0f);
  EXPECT_FLOAT_EQ(health->hunger, 40.0f);
  EXPECT_FLOAT_EQ(health->thirst, 100.0f);
}

TEST_F(HealthTest, HungerAndThirstAreOffUnlessTurnedOnAndThenHurtWhenEmpty) {
  run(5.0);
  EXPECT_FLOAT_EQ(health->hunger, 100.0f);
  EXPECT_FLOAT_EQ(health->hitPoints, 100.0f);

  health->hungerAndThirst = true;
  health->thirst = 1.0f;  // empty after 1.25 s at 0.8 a second
  health->starvingDamage = 5.0f;
  health->starvingInterval = 1.0f;
  const double start = engine().time().time();
  run(1.2);
  EXPECT_FLOAT_EQ(health->hitPoints, 100.0f);
  EXPECT_LT(health->hunger, 100.0f);
  run(3.1);  // thirsty from about 1.25 s: hurt at about 2.25, 3.25 and 4.25 s
  EXPECT_FLOAT_EQ(health->hitPoints, 85.0f);
  ASSERT_EQ(pain->shown.size(), 3u);
  EXPECT_NEAR(pain->shown[0] - start, 2.25, 0.05);
  EXPECT_NEAR(pain->shown[2] - pain->shown[0], 2.0, 0.05);

  // A drink ends the harm.
  health->heal(50.0f, true);
  run(3.0);
  EXPECT_FLOAT_EQ(health->hitPoints, 100.0f);
  EXPECT_EQ(pain->shown.size(), 3u);
}

TEST_F(HealthTest, StarvingToDeathIsADeathLikeAnyOther) {
  health->hungerAndThirst = true;
  health->hunger = 0.0f;
  health->starvingDamage = 40.0f;
  health->starvingInterval = 0.0f;  // an odd setting counts as one second
  run(3.05);
  EXPECT_TRUE(health->dead());
  EXPECT_EQ(deaths, 1);
  run(2.0);
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace platform::test
