// What the fight tells the player round the crosshair, in a real mission (the simple mode's first,
// its drop skipped): a shot that hits marks the hit, a head apart from a body; harm shows an arrow
// to where it came from, which keeps pointing there as the player turns; a reload fills a ring
// over the held gun's own reload time; a kill is called out, a head-shot kill apart; and none of
// it takes a press.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/ai/enemy.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/gameplay/damage_arrow.hpp"
#include "scenes/gameplay/hit_marker.hpp"
#include "scenes/gameplay/kill_callout.hpp"
#include "scenes/gameplay/reload_ring.hpp"
#include "tests/scenes/into_mission.hpp"

namespace scenes::test {
namespace {

using platform::FindMode;
using platform::Vec2;
using platform::Vec3;

class FeedbackHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(intoMission(game, 2));
    game.step(1.0);
    game.press("BtnSkip");
    player = groundPlayer(game);
    ASSERT_NE(player, nullptr);
    body = player->getComponent<platform::PlayerBody>();
    health = player->getComponent<platform::PlayerHealth>();
    // Until the first soldier comes.
    for (int s = 0; s < 40 && soldiers().empty(); ++s)
      game.step(0.25);
    ASSERT_FALSE(soldiers().empty()) << "no soldier came";
  }

  platform::Engine& engine() { return game.fresh.engine; }
  std::vector<platform::Enemy*> soldiers() {
    std::vector<platform::Enemy*> out;
    for (platform::Enemy* e : engine().findComponents<platform::Enemy>()) {
      if (e->alive())
        out.push_back(e);
    }
    return out;
  }
  bool shown(const char* name) {
    const platform::SceneObject* o = engine().find(name, FindMode::IncludeInactive);
    return o != nullptr && o->activeInHierarchy();
  }
  platform::Weapon& held() {
    for (platform::Weapon* w : engine().findComponents<platform::Weapon>()) {
      if (w->inHands())
        return *w;
    }
    ADD_FAILURE() << "no gun in the hands";
    return *engine().findComponent<platform::Weapon>(FindMode::IncludeInactive);
  }
  // The soldier stood 7 m in front of the player, facing it; the player looks at its head or its
  // chest and fires one round, straight (no spread).
  void shootAt(platform::Enemy& soldier, platform::HitZone zone) {
    health->heal(1000.0f);
    held().spread = 0.0f;
    game.step(0.5);  // past the last shot's interval
    const Vec3 ahead = player->forward();
    soldier.object().setPosition(player->position() + ahead * 7.0f - Vec3(0.0f, 0.95f, 0.0f));
    soldier.object().setEulerAngles(Vec3(0.0f, body->yaw() + 180.0f, 0.0f));
    game.step(1.0 / 60.0);  // it settles on the ground where it was put
    const Vec3 eye = body->view->position();
    const Vec3 feet = soldier.object().position();
    const Vec3 mark = zone == platform::HitZone::Head
                          ? soldier.object().findChild("Head")->position()
                          : feet + Vec3(0.0f, 1.1f, 0.0f);
    const Vec3 d = mark - eye;
    body->setLook(glm::degrees(std::atan2(d.x, d.z)),
                  glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))));
    game.ask({{"cmd", "input"}, {"fire", true}});
    game.step(1.0 / 60.0);
    game.ask({{"cmd", "input"}, {"fire", false}});
  }
  void hurtFrom(Vec3 from) {
    platform::DamageInfo hit;
    hit.amount = 1.0f;
    hit.attackerPosition = from;
    health->takeDamage(hit);
  }

  GameSession game;
  platform::SceneObject* player = nullptr;
  platform::PlayerBody* body = nullptr;
  platform::PlayerHealth* health = nullptr;
};

TEST_F(FeedbackHudTest, AHitIsMarkedAndAHeadHitIsMarkedApart) {
  auto* marker = engine().findComponent<HitMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->showing(), HitMarker::Mark::None);
  struct Case {
    platform::HitZone zone;
    HitMarker::Mark mark;
    const char* shows;
    const char* hides;
  };
  for (const Case& c :
       {Case{platform::HitZone::Body, HitMarker::Mark::Body, "HitMarkBody", "HitMarkHead"},
        Case{platform::HitZone::Head, HitMarker::Mark::Head, "HitMarkHead", "HitMarkBody"}}) {
    SCOPED_TRACE(c.shows);
    platform::Enemy& soldier = *soldiers().front();
    const float before = soldier.health();
    shootAt(soldier, c.zone);
    ASSERT_LT(soldier.health(), before) << "the shot hit";
    EXPECT_EQ(marker->showing(), c.mark);
    EXPECT_TRUE(shown(c.shows));
    EXPECT_FALSE(shown(c.hides));
    game.step(0.3);
    EXPECT_EQ(marker->showing(), HitMarker::Mark::None) << "a mark shows only a moment";
    EXPECT_FALSE(shown(c.shows));
  }
  // The two marks differ in shape, not only in colour.
  const auto pieces = [this](const char* mark) {
    return engine().find(mark, FindMode::IncludeInactive)->children().size();
  };
  EXPECT_NE(pieces("HitMarkBody"), pieces("HitMarkHead"));
}

TEST_F(FeedbackHudTest, TheArrowPointsToWhereTheHarmCameFromAsThePlayerTurns) {
  auto* arrow = engine().findComponent<DamageArrow>();
  ASSERT_NE(arrow, nullptr);
  body->setLook(0.0f, 0.0f);
  game.step(1.0 / 60.0);
  const Vec3 at = player->position();
  const Vec2 centre = arrow->centre;
  struct Case {
    const char* from;
    Vec3 source;  // the player faces +z, its right is +x
    float bearing;
    Vec2 tipWay;  // on the canvas, y up
  };
  for (const Case& c :
       {Case{"the right", at + Vec3(12.0f, 0.0f, 0.0f), 90.0f, {1.0f, 0.0f}},
        Case{"behind", at + Vec3(0.0f, 0.0f, -12.0f), 180.0f, {0.0f, -1.0f}},
        Case{"ahead and left", at + Vec3(-8.0f, 0.0f, 8.0f), -45.0f, {-0.7071f, 0.7071f}}}) {
    SCOPED_TRACE(c.from);
    hurtFrom(c.source);
    game.step(1.0 / 60.0);
    ASSERT_TRUE(arrow->showing());
    EXPECT_TRUE(shown("DamageArrow"));
    EXPECT_NEAR(std::abs(platform::wrapDegrees(arrow->bearing() - c.bearing + 180.0f) - 180.0f),
                0.0f, 1.0f)
        << arrow->bearing();
    const Vec2 tip = arrow->tip() - centre;
    EXPECT_GT(glm::dot(glm::normalize(tip), c.tipWay), 0.99f);
    // The tip piece is drawn where the arrow says.
    const platform::SceneObject* piece = engine().find("DamageArrow")->findChild("Piece0");
    ASSERT_NE(piece, nullptr);
    const platform::Rect drawn = piece->getComponent<platform::Widget>()->rect();
    EXPECT_NEAR(drawn.center().x, arrow->tip().x, 0.5f);
    EXPECT_NEAR(drawn.center().y, arrow->tip().y, 0.5f);
  }
  // Turned to face the last source (ahead and left), the arrow points straight up.
  body->setLook(-45.0f, 0.0f);
  game.step(1.0 / 60.0);
  EXPECT_NEAR(arrow->bearing(), 0.0f, 1.0f);
  // It goes after a moment; harm with no direction brings none.
  game.step(1.6);
  EXPECT_FALSE(arrow->showing());
  EXPECT_FALSE(shown("DamageArrow"));
  hurtFrom(player->position());
  game.step(1.0 / 60.0);
  EXPECT_FALSE(arrow->showing()) << "harm from where the player stands has no direction";
}

TEST_F(FeedbackHudTest, TheReloadRingFillsOverTheHeldGunsOwnReloadTime) {
  auto* ring = engine().findComponent<ReloadRing>();
  ASSERT_NE(ring, nullptr);
  const int dots = static_cast<int>(ring->dots.size());
  ASSERT_EQ(dots, 16);
  auto* hands = player->getComponentInChildren<platform::Hands>();
  for (const int g : {0, 4}) {
    const Gun& handling = guns()[static_cast<std::size_t>(g)];
    SCOPED_TRACE(std::string(handling.name));
    auto* gun = engine()
                    .find(std::string(handling.name), FindMode::IncludeInactive)
                    ->getComponent<platform::Weapon>();
    hands->equip(*gun);
    gun->setAmmunition(1, 40);
    game.step(0.1);
    EXPECT_FALSE(shown("ReloadRing"));
    game.ask({{"cmd", "input"}, {"reload", true}});
    game.step(1.0 / 60.0);
    game.ask({{"cmd", "input"}, {"reload", false}});
    const double start = engine().time().time() - 1.0 / 60.0;
    ASSERT_TRUE(gun->reloading());
    EXPECT_TRUE(shown("ReloadRing"));
    for (const double share : {0.25, 0.5, 0.75}) {
      game.step(start + share * handling.reloadTime - engine().time().time());
      EXPECT_NEAR(ring->litDots(), share * dots, 1.0) << share << " of the way";
    }
    game.step(start + handling.reloadTime + 0.1 - engine().time().time());
    EXPECT_FALSE(gun->reloading());
    EXPECT_FALSE(shown("ReloadRing")) << "the rounds are in";
  }
}

TEST_F(FeedbackHudTest, AKillIsCalledOutAndAHeadShotKillApart) {
  auto* callout = engine().findComponent<KillCallout>();
  ASSERT_NE(callout, nullptr);
  struct Case {
    platform::HitZone zone;
    std::string_view says;
  };
  for (const Case& c : {Case{platform::HitZone::Body, kKillCallout},
                        Case{platform::HitZone::Head, kHeadShotKillCallout}}) {
    SCOPED_TRACE(std::string(c.says));
    for (int s = 0; s < 40 && soldiers().empty(); ++s)
      game.step(0.25);
    ASSERT_FALSE(soldiers().empty());
    platform::Enemy& soldier = *soldiers().front();
    for (int shot = 0; shot < 20 && soldier.alive(); ++shot) {
      EXPECT_FALSE(callout->showing()) << "no kill yet, no callout";
      shootAt(soldier, c.zone);
    }
    ASSERT_FALSE(soldier.alive());
    EXPECT_TRUE(callout->showing());
    EXPECT_TRUE(shown("KillCallout"));
    EXPECT_EQ(engine().find("KillCallout")->getComponent<platform::Text>()->text(), c.says);
    game.step(1.3);
    EXPECT_FALSE(callout->showing());
  }
}

TEST_F(FeedbackHudTest, NoneOfItTakesAPress) {
  for (const char* branch : {"HitMarkBody", "HitMarkHead", "DamageArrow", "ReloadRing",
                             "KillCallout", "DropAltitude", "LandingMark"}) {
    platform::SceneObject* o = engine().find(branch, FindMode::IncludeInactive);
    if (o == nullptr)
      continue;  // the drop's parts go with it
    std::vector<platform::SceneObject*> todo{o};
    while (!todo.empty()) {
      platform::SceneObject* next = todo.back();
      todo.pop_back();
      for (platform::Widget* w : next->getComponents<platform::Widget>())
        EXPECT_FALSE(w->raycastTarget()) << branch << ": " << next->name();
      for (platform::SceneObject* child : next->children())
        todo.push_back(child);
    }
  }
}

}  // namespace
}  // namespace scenes::test
