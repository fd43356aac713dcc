/*
 * Plays out small fights on a Battlefield and checks what the enemies see, hear, decide and hit.
 * Each test lays the floor and walls, asks for the bake, places the player and the enemies, and
 * only then runs frames, because the mesh is baked when the scene starts. What the player does
 * comes in from outside, as a raised shotFired event or a direct takeDamage call. The outcome is
 * read from the enemy's state and shot count, the player's recorded hits and the enemyDied event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ai/ai_targets.hpp"
#include "platform/ai/nav_agent.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/graphics/figure_activity.hpp"
#include "platform/graphics/figure_pose.hpp"
#include "platform/physics/collider.hpp"
#include "tests/platform/ai/ai_fixture.hpp"

namespace platform {
using test::Battlefield;
using test::steadyKind;
namespace {

// An enemy at the origin facing +z, and the player somewhere around it.
TEST(EnemySight, TheEnemySeesThePlayerOnlyInItsConeRangeAndClearView) {
  struct Case {
    const char* what;
    Vec3 player;
    bool wall;  // a wall between z = 4 and z = 5
    bool sees;
  };
  // The side case lies about 31 degrees off the facing (6 across, 10 ahead). The wall spans x from
  // -3 to 3, so it cuts the straight line to a player at x = 0.
  const std::vector<Case> cases = {
      {"ahead in the open", {0.0f, 0.0f, 10.0f}, false, true},
      {"ahead behind a wall", {0.0f, 0.0f, 10.0f}, true, false},
      {"to the side, within the cone", {6.0f, 0.0f, 10.0f}, false, true},
      {"behind it", {0.0f, 0.0f, -10.0f}, false, false},
      {"behind it but within arm's reach", {0.0f, 0.0f, -1.5f}, false, true},
      {"ahead beyond its sight", {0.0f, 0.0f, 38.0f}, false, false},
  };
  for (const Case& c : cases) {
    Battlefield field;
    // Half of 90 m is 45, so even the player at z = 38 has floor underfoot; the default 40 m floor
    // would end at 20.
    field.floor(90.0f);
    if (c.wall)
      field.wall({-3.0f, 4.0f}, {3.0f, 5.0f});
    field.bakeOnStart();
    field.player(c.player);
    EnemyKind kind = steadyKind();
    // Hits are still recorded but take nothing off, so the player stays at 100 hit points and no
    // case turns on a dying player.
    kind.damage = 0.0f;
    Enemy& enemy = field.enemy(Vec3(0.0f), 0.0f, kind);
    // A few looks, too short to walk anywhere that would change the answer.
    field.runSeconds(0.3);
    EXPECT_EQ(enemy.seesPlayer(), c.sees) << c.what;
    // Checked both ways: sight must have ended the patrol, and an unseen player must have left it
    // going.
    EXPECT_EQ(enemy.state() != EnemyState::Patrol, c.sees) << c.what;
  }
}

TEST(EnemyHearing, AShotWithinEarshotTurnsItRoundAndItShootsBack) {
  Battlefield field;
  field.floor();
  field.bakeOnStart();
  // This is 12 m from the near enemy, inside the 15 m the shot carries, and about 29.5 m from the
  // far one (14 across, 26 along).
  test::TestPlayer& player = field.player(Vec3(0.0f, 0.0f, -12.0f));
  Enemy& near = field.enemy(Vec3(0.0f), 0.0f, steadyKind());               // back to the player
  Enemy& far = field.enemy(Vec3(14.0f, 0.0f, 14.0f), 0.0f, steadyKind());  // out of earshot
  field.runSeconds(0.5);
  // Half a second of patrol with the player behind it shows that only the shot can be what turns
  // it round later.
  ASSERT_EQ(near.state(), EnemyState::Patrol) << "it cannot see behind itself";
  ASSERT_TRUE(player.hits.empty());

  // The player fires: loud within 15 m.
  field.engine.system<CombatEvents>().shotFired.raise(player.object().position(), 15.0f);
  // Stops in the frame of the first hit, so the state and sight checked below are those of the
  // moment it landed.
  field.runUntil([&] { return !player.hits.empty(); }, 3.0);
  ASSERT_FALSE(player.hits.empty()) << "state " << toString(near.state());
  EXPECT_TRUE(near.seesPlayer());
  EXPECT_EQ(near.state(), EnemyState::Attack);
  const DamageInfo& hit = player.hits.front();
  EXPECT_EQ(hit.amount, near.kind.damage);
  EXPECT_FALSE(hit.melee);
  EXPECT_EQ(hit.attacker.get(), &near.object());
  EXPECT_EQ(far.state(), EnemyState::Patrol) << "too far away to hear it";
  EXPECT_EQ(far.shotsFired(), 0);
}

// Its soldier figure shows what it does all along: it walks its round, aims once it fights, and
// lies dead.
TEST(EnemyDeath, ItDiesOnceLeavesItsBodyAndLetsShotsThrough) {
  Battlefield field;
  field.floor();
  field.bakeOnStart();
  field.player(Vec3(0.0f, 0.0f, 8.0f));
  Enemy& enemy = field.enemy(Vec3(0.0f), 0.0f, steadyKind());
  const FigurePose& figure = *enemy.object().getComponent<FigurePose>();
  EXPECT_EQ(figure.uniform(), FigureUniform::Enemy);
  // One frame only: the figure is still walking its round although the player stands 8 m ahead,
  // and half a second later it has to aim.
  field.engine.runFrame();
  EXPECT_EQ(figure.activity(), FigureActivity::Walk) << toString(enemy.state());
  std::vector<SceneObject*> deaths;
  // The handle is held in a named local so that it lives to the end of the test. It is declared
  // after `deaths`, which its callback writes to, and so goes away first.
  [[maybe_unused]] auto listening = field.engine.system<CombatEvents>().enemyDied.subscribe(
      [&](const Ref<SceneObject>& who) { deaths.push_back(who.get()); });
  field.runSeconds(0.5);
  ASSERT_TRUE(enemy.seesPlayer());
  EXPECT_EQ(enemy.state(), EnemyState::Attack);
  EXPECT_EQ(figure.activity(), FigureActivity::Aim);

  // The player's shots reach it through its colliders: the trunk, then the head.
  SceneObject& head = *enemy.object().findChild("Head");
  // Starts as Body so that finding Head afterwards proves the lookup wrote it.
  HitZone zone = HitZone::Body;
  Damageable* target = findDamageable(head, &zone);
  ASSERT_EQ(target, &enemy);
  ASSERT_EQ(zone, HitZone::Head);
  DamageInfo shot;
  shot.amount = 30.0f;
  shot.attackerPosition = Vec3(0.0f, 1.5f, 8.0f);
  enemy.takeDamage(shot);
  EXPECT_FLOAT_EQ(enemy.health(), 70.0f);
  shot.zone = zone;
  enemy.takeDamage(shot);  // twice as hard in the head
  EXPECT_FLOAT_EQ(enemy.health(), 10.0f);
  EXPECT_TRUE(deaths.empty());
  // With 10 left, a head hit of 30 x 2 = 60 would go to -50; health has to stop at exactly 0.
  enemy.takeDamage(shot);
  enemy.takeDamage(shot);  // more lead into the fallen
  // Frames pass before one more hit, so a second death report would show up whether it came at
  // once or later.
  field.runSeconds(0.2);
  enemy.takeDamage(shot);

  ASSERT_EQ(deaths.size(), 1u) << "one death report";
  EXPECT_EQ(deaths.front(), &enemy.object());
  EXPECT_EQ(enemy.health(), 0.0f);
  EXPECT_FALSE(enemy.alive());
  EXPECT_EQ(enemy.state(), EnemyState::Dead);
  EXPECT_EQ(figure.activity(), FigureActivity::Dead);
  EXPECT_TRUE(enemy.object().findChild("Body")->activeSelf()) << "the body is left";
  EXPECT_FALSE(enemy.object().getComponent<NavAgent>()->enabled());
  for (const SceneObject* part : {&enemy.object(), &head}) {
    for (const Collider* c : part->getComponents<Collider>())
      EXPECT_FALSE(c->enabled()) << part->name();
  }
  // It may have fired while it was alive, so the count is compared with itself two seconds on, not
  // with zero.
  const int shots = enemy.shotsFired();
  field.runSeconds(2.0);
  EXPECT_EQ(enemy.shotsFired(), shots) << "the dead do not shoot";
}

// A holder keeps every enemy's fire held for as long as it is alive, enabled and active; the
// enemies aim all along and take their reaction time once they may shoot.
TEST(EnemyFire, AHolderKeepsEveryShotBackUntilItLetsGo) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*letGo)(Component& holder, AiTargets& targets);
  };
  const std::vector<Case> cases = {
      {"released", [](Component& h, AiTargets& t) { t.releaseFire(h); }},
      {"disabled", [](Component& h, AiTargets&) { h.setEnabled(false); }},
      {"its object hidden", [](Component& h, AiTargets&) { h.object().setActive(false); }},
      {"destroyed", [](Component& h, AiTargets&) { h.object().destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battlefield field;
    field.floor();
    field.bakeOnStart();
    test::TestPlayer& player = field.player(Vec3(0.0f, 0.0f, 8.0f));
    EnemyKind kind = steadyKind();
    kind.reactionTime = 0.5f;
    std::vector<Enemy*> enemies;
    for (float x : {-2.0f, 2.0f})
      enemies.push_back(&field.enemy(Vec3(x, 0.0f, 0.0f), 0.0f, kind));
    auto& targets = field.engine.system<AiTargets>();
    Component& holder = field.engine.createObject("Holder").addComponent<Component>();
    targets.holdFire(holder);
    targets.holdFire(holder);  // twice is once: one release lets go

    // Six times the reaction time: without the hold both would have fired long before this ends.
    field.runSeconds(3.0);
    for (const Enemy* enemy : enemies) {
      EXPECT_EQ(enemy->state(), EnemyState::Attack) << "they see the player and take aim";
      EXPECT_EQ(enemy->shotsFired(), 0);
    }
    EXPECT_TRUE(player.hits.empty());
    EXPECT_TRUE(targets.fireHeld());

    // The last case destroys the holder's object, so nothing below may use `holder` again.
    c.letGo(holder, targets);
    const double waited = field.runUntil([&] { return !player.hits.empty(); }, 3.0);
    EXPECT_FALSE(targets.fireHeld());
    ASSERT_FALSE(player.hits.empty()) << "they shoot once the fire is free";
    // Had the reaction run down during the hold, the wait would be near 0 instead of 0.5 s. The
    // 0.05 s of slack is three frames of 1/60 s.
    EXPECT_NEAR(waited, kind.reactionTime, 0.05) << "the reaction starts when the hold ends";
  }
}

// The whole fight, start to end, as a list of (time of the hit, hit points left).
std::vector<std::pair<int, float>> fight(std::uint64_t seed, float timeScale) {
  Battlefield field(seed);
  field.floor();
  field.wall({-3.0f, 3.0f}, {3.0f, 4.0f});
  field.bakeOnStart();
  test::TestPlayer& player = field.player(Vec3(6.0f, 0.0f, 12.0f));
  EnemyKind kind;
  // Below 1, chance decides which shots hit, and that is what lets the seed show in the result.
  kind.accuracy = 0.5f;
  // Places them at x = -4, 0 and 4.
  for (int i = 0; i < 3; ++i)
    field.enemy(Vec3(-4.0f + 4.0f * static_cast<float>(i), 0.0f, -4.0f), 0.0f, kind);
  field.engine.time().setScale(timeScale);
  std::vector<std::pair<int, float>> out;
  std::size_t seen = 0;
  // Counts game time, not frames, so a run at triple scale covers the same 12 s in fewer frames.
  while (field.engine.time().time() < 12.0) {
    field.engine.runFrame();
    // A frame can bring several hits. `seen` carries over between frames so each is listed once,
    // and hits of the same frame share its time and the hit points left after the last of them.
    for (; seen < player.hits.size(); ++seen) {
      const int step =
          static_cast<int>(std::lround(field.engine.time().time() / GameTime::kPhysicsStep));
      out.emplace_back(step, player.hp);
    }
  }
  return out;
}

TEST(EnemyFight, TheSameSeedGivesTheSameFightAtAnyTimeScale) {
  const auto first = fight(7, 1.0f);
  // Without this, two fights with no hits at all would pass as equal.
  ASSERT_GE(first.size(), 4u) << "they found the player and hit it";
  EXPECT_EQ(fight(7, 1.0f), first);
  // Hits land in the same steps of game time; only the frame that reports them differs.
  const auto fast = fight(7, 3.0f);
  ASSERT_EQ(fast.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // At scale 3 a frame spans three times the game time, so the same hit may be reported a few
    // steps later. The hit points left must still match exactly.
    EXPECT_NEAR(fast[i].first, first[i].first, 3) << i;
    EXPECT_EQ(fast[i].second, first[i].second) << i;
  }
  EXPECT_NE(fight(8, 1.0f), first) << "another seed, another fight";
}

TEST(EnemyCover, AHurtEnemyRunsOutOfThePlayersSight) {
  Battlefield field;
  field.floor();
  // A pillar to the enemy's left, between it and nothing yet.
  field.wall({-5.0f, 1.0f}, {-3.0f, 3.0f});
  field.bakeOnStart();
  // From the origin the line of sight passes the pillar's depth (z = 1 to 3) at x of about -0.3 to
  // -0.9, clear of its edge at -3. From behind the pillar, around x = -4, the same look runs
  // straight into it.
  field.player(Vec3(-4.0f, 0.0f, 14.0f));
  EnemyKind kind = steadyKind();
  kind.coverSearchRadius = 6.0f;
  // Overrides the 0 of steadyKind, which would keep it from ever running. A hit of 60 leaves 40 of
  // 100, below this half.
  kind.coverHealthFraction = 0.5f;
  Enemy& enemy = field.enemy(Vec3(0.0f), 0.0f, kind);
  field.runSeconds(0.5);
  ASSERT_TRUE(enemy.seesPlayer());
  DamageInfo shot;
  shot.amount = 60.0f;
  shot.attackerPosition = Vec3(-4.0f, 1.5f, 14.0f);
  enemy.takeDamage(shot);
  field.runUntil([&] { return enemy.state() == EnemyState::Cover; }, 1.0);
  ASSERT_EQ(enemy.state(), EnemyState::Cover);
  field.runSeconds(2.5);
  // Still in cover after 2.5 s, so the check below looks at where it hides and not at a moment of
  // passing through.
  EXPECT_EQ(enemy.state(), EnemyState::Cover);
  EXPECT_FALSE(enemy.seesPlayer()) << "hidden behind the pillar at " << enemy.object().position().x
                                   << ", " << enemy.object().position().z;
  // It started at the origin, so the length of its position is how far it got.
  EXPECT_GT(glm::length(enemy.object().position()), 1.5f) << "it ran there";
  field.runSeconds(kind.coverTime + 1.0);
  EXPECT_NE(enemy.state(), EnemyState::Cover) << "it comes out again";
}

}  // namespace
}  // namespace platform
