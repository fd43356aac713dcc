/*
 * Runs small battles with a captain and its followers and checks what binds them: followers hold
 * formation spots while the captain patrols, a hit on the captain rouses them, and a new list or
 * the captain's fall takes their places away. The floor and the request to bake come first, then
 * makeSquad puts the enemies on the field and links them. State and position are read from Enemy,
 * while captain and formation spot come from the SquadFollower component on the same object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ai/squad.hpp"
#include "tests/platform/ai/ai_fixture.hpp"

namespace platform {
using test::Battlefield;
using test::steadyKind;
namespace {

struct Squad {
  Enemy* captain;
  std::vector<Enemy*> followers;
};

// Followers start side by side at z - 1 from the captain, with x offsets counted from -1: three of
// them stand at -1, 0 and 1. The list goes to setSquad once, when complete, because each call
// replaces the squad instead of adding to it.
Squad makeSquad(Battlefield& field, Vec3 at, int followers) {
  Squad s;
  s.captain = &field.enemy(at, 0.0f, steadyKind());
  auto& lead = s.captain->object().addComponent<SquadCaptain>();
  std::vector<Ref<SquadFollower>> members;
  for (int i = 0; i < followers; ++i) {
    Enemy& e =
        field.enemy(at + Vec3(static_cast<float>(i) - 1.0f, 0.0f, -1.0f), 0.0f, steadyKind());
    members.emplace_back(e.object().addComponent<SquadFollower>());
    s.followers.push_back(&e);
  }
  lead.setSquad(members);
  return s;
}

TEST(Squad, FollowersKeepTheirPlacesBehindAWalkingCaptain) {
  Battlefield field;
  field.floor(60.0f);
  field.bakeOnStart();
  Squad squad = makeSquad(field, Vec3(-15.0f, 0.0f, -15.0f), 3);
  squad.captain->patrolPoints = {Vec3(-15.0f, 0.0f, 25.0f)};
  const auto& lead = *squad.captain->object().getComponent<SquadCaptain>();

  // Two thirds of the way along a 40 m leg.
  field.runSeconds(16.0);
  const Vec3 captainAt = squad.captain->object().position();
  // Two thirds of 40 m is about 26.7 m, so 20 leaves slack. Without this check a captain that
  // stood still could let the follower checks pass with nobody moving.
  EXPECT_GT(glm::distance(captainAt, Vec3(-15.0f, 0.0f, -15.0f)), 20.0f) << "the captain walked";
  for (std::size_t i = 0; i < squad.followers.size(); ++i) {
    const SquadFollower& f = *squad.followers[i]->object().getComponent<SquadFollower>();
    EXPECT_EQ(f.captain(), &lead);
    Vec3 spot;
    // The spot is used only when formationSpot returns true, so a failure must end the test before
    // the distance is taken.
    ASSERT_TRUE(f.formationSpot(spot));
    EXPECT_LT(glm::distance(squad.followers[i]->object().position(), spot), 1.5f)
        << "follower " << i << " is in its place";
    EXPECT_EQ(squad.followers[i]->state(), EnemyState::Patrol);
  }
}

TEST(Squad, AHitOnTheCaptainBringsTheWholeSquadIn) {
  Battlefield field;
  field.floor(100.0f);
  field.bakeOnStart();
  field.player(Vec3(0.0f, 0.0f, -40.0f));  // beyond their sight
  Squad squad = makeSquad(field, Vec3(0.0f, 0.0f, 5.0f), 2);
  // Stands only 6 m from the captain but gets no SquadFollower, so it shows that the alarm goes by
  // membership and not by nearness.
  Enemy& loner = field.enemy(Vec3(6.0f, 0.0f, 5.0f), 0.0f, steadyKind());
  field.runSeconds(0.5);
  // If the captain had already noticed the player, the followers' change of state below would
  // prove nothing about the hit.
  ASSERT_EQ(squad.captain->state(), EnemyState::Patrol);

  DamageInfo shot;
  shot.amount = 10.0f;
  shot.attackerPosition = Vec3(0.0f, 1.5f, -40.0f);
  squad.captain->takeDamage(shot);
  field.runSeconds(0.1);
  for (Enemy* e : squad.followers) {
    EXPECT_NE(e->state(), EnemyState::Patrol);
    // The followers were not hit themselves, so a z near -40 shows that the place the shot came
    // from reached them too.
    EXPECT_NEAR(e->lastKnownPlayerPosition().z, -40.0f, 1.0f);
  }
  EXPECT_EQ(loner.state(), EnemyState::Patrol) << "not of the squad";
}

TEST(Squad, ANewListReplacesTheCaptainsSquad) {
  Battlefield field;
  field.floor();
  field.bakeOnStart();
  Squad squad = makeSquad(field, Vec3(0.0f), 2);
  auto& lead = *squad.captain->object().getComponent<SquadCaptain>();
  Enemy& newcomer = field.enemy(Vec3(5.0f, 0.0f, 0.0f), 0.0f, steadyKind());
  auto& joining = newcomer.object().addComponent<SquadFollower>();
  auto& staying = *squad.followers[1]->object().getComponent<SquadFollower>();
  auto& leaving = *squad.followers[0]->object().getComponent<SquadFollower>();

  // One newcomer, one kept follower, an empty reference and a repeat. The first appearance decides
  // the order, so joining comes before staying.
  lead.setSquad({Ref<SquadFollower>(joining), Ref<SquadFollower>(staying), Ref<SquadFollower>(),
                 Ref<SquadFollower>(joining)});
  ASSERT_EQ(lead.squad().size(), 2u) << "empty and repeated entries are skipped";
  EXPECT_EQ(lead.squad()[0].get(), &joining);
  EXPECT_EQ(lead.squad()[1].get(), &staying);
  EXPECT_EQ(joining.captain(), &lead);
  EXPECT_EQ(leaving.captain(), nullptr);
  Vec3 spot;
  EXPECT_FALSE(leaving.formationSpot(spot));

  // A captain that falls leaves its squad without a place to keep.
  DamageInfo shot;
  shot.amount = 1000.0f;
  squad.captain->takeDamage(shot);
  EXPECT_FALSE(joining.formationSpot(spot));
}

}  // namespace
}  // namespace platform
