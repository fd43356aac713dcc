/*
 * Checks how a struck object leads to the Damageable that takes the hit, and which zone is
 * reported for it. An enemy tree, a shield tied to it only through its hit box, and a plain rock
 * go through one table of cases. After that the body is brought to zero health to check alive.
 */
#include "platform/combat/damage.hpp"

#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
using test::FreshEngine;
namespace {

class Body : public Damageable {
 public:
  void takeDamage(const DamageInfo& hit) override { hp -= hit.amount; }
  float health() const override { return hp; }
  float maxHealth() const override { return 100.0f; }
  float hp = 100.0f;
};

TEST(FindDamageable, AHitReachesTheBodyThroughItsBoxesAndItsHierarchy) {
  FreshEngine fresh;
  Engine& engine = fresh.engine;
  SceneObject& enemy = engine.createObject("Enemy");
  Body& body = enemy.addComponent<Body>();
  SceneObject& spine = engine.createObject("Spine", &enemy);
  SceneObject& head = engine.createObject("Head", &spine);
  // Only the head has a box in this tree. A hit on the spine finds the body by climbing to the
  // parent, and its zone stays Body.
  head.addComponent<HitBox>().zone = HitZone::Head;
  // A weapon held in the hand is a separate tree that points back at its wearer.
  SceneObject& shield = engine.createObject("Shield");
  auto& shieldBox = shield.addComponent<HitBox>();
  shieldBox.body = Ref<SceneObject>(enemy);
  SceneObject& rock = engine.createObject("Rock");

  struct Case {
    SceneObject* struck;
    Damageable* expected;
    HitZone zone;
  };
  for (const Case& c : {Case{&enemy, &body, HitZone::Body}, Case{&spine, &body, HitZone::Body},
                        Case{&head, &body, HitZone::Head}, Case{&shield, &body, HitZone::Body},
                        Case{&rock, nullptr, HitZone::Body}}) {
    // Reset for each row, so that Head from one row cannot carry over into the next.
    HitZone zone = HitZone::Body;
    EXPECT_EQ(findDamageable(*c.struck, &zone), c.expected) << c.struck->name();
    if (c.expected != nullptr) {
      EXPECT_EQ(zone, c.zone) << c.struck->name();
    }
  }
  EXPECT_TRUE(body.alive());
  DamageInfo killing;
  // Exactly the full health: 100 - 100 leaves 0, which already counts as dead.
  killing.amount = 100.0f;
  body.takeDamage(killing);
  EXPECT_FALSE(body.alive());
}

}  // namespace
}  // namespace platform
