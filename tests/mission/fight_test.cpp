// A whole fight, headless: the gameplay scene of the fixture in the simple mode with real enemies
// on a navigation mesh, and a scripted player that turns to the nearest enemy it can see and
// fires. Armed, it wins the mission (the kills counted from the kit's and the enemies' reports);
// unarmed and standing still, it is shot dead and the mission is lost.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <string>

#include "core/preferences.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "mission/kit_link.hpp"
#include "mission/level_gun_controller.hpp"
#include "mission/remove_body.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/ai/enemy_parts.hpp"
#include "platform/ai/nav_mesh_surface.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/kit/weapon_pickup.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/physics_world.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

constexpr int kSimpleMode = 2;

// Plays as a player would, through the controls only: looks at the nearest live enemy whose
// chest it can see and holds the trigger while it has one in view.
class Marksman : public platform::Component {
 public:
  Ref<SceneObject> view;
  int enemiesSeen = 0;

 protected:
  void onUpdate() override {
    auto& input = engine().system<platform::Input>();
    auto* body = object().getComponent<platform::PlayerBody>();
    const Vec3 eye = view->position();
    platform::Enemy* best = nullptr;
    Vec3 bestAim{0.0f};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (platform::Enemy* enemy : engine().findComponents<platform::Enemy>()) {
      if (!enemy->alive())
        continue;
      const Vec3 chest = enemy->object().position() + Vec3(0.0f, 1.2f, 0.0f);
      const float distance = platform::distance(eye, chest);
      if (distance >= bestDistance)
        continue;
      const auto hit = engine().system<platform::PhysicsWorld>().raycast(
          eye, (chest - eye) / distance, distance + 1.0f);
      if (!hit || !hit->object || platform::findDamageable(*hit->object) != enemy)
        continue;
      best = enemy;
      bestAim = chest;
      bestDistance = distance;
    }
    if (best == nullptr) {
      input.setHeld(platform::InputButton::Fire, false);
      return;
    }
    ++enemiesSeen;
    const Vec3 d = (bestAim - eye) / bestDistance;
    body->setLook(glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(d.y)));
    input.setHeld(platform::InputButton::Fire, true);
  }
};

class FightTest : public MissionTest {
 protected:
  // The mode's start points 18 m south of its three enemy points, on an 80 m floor with a
  // navigation mesh; the player armed (with the gun control) or not.
  void start(bool armed) {
    Preferences::Instance()->GunId(0);
    GameplaySetup setup;
    setup.adjust = [armed](GameplayScene& s) {
      platform::Engine& e = s.player->engine();
      SceneObject& floor = e.createObject("Floor");
      floor.setPosition(Vec3(0.0f, -0.5f, 0.0f));
      floor.addComponent<platform::BoxCollider>(Vec3(80.0f, 1.0f, 80.0f));
      e.createObject("Navigation").addComponent<platform::NavMeshSurface>();

      addRealSoldiers(s, kSimpleMode, 6.0f, 12.0f);
      for (auto& start : s.startPoints[kSimpleMode - 1]) {
        start->setPosition(Vec3(0.0f, 0.9f, -6.0f));
        start->setEulerAngles(Vec3(0.0f));
      }

      SceneObject& view = addKitPlayer(s, armed);
      if (!armed)
        return;
      SceneObject& player = *s.player;
      player.addComponent<Marksman>().view = view;
    };
    prepare(setup);
    startMission(kSimpleMode, 1);  // two enemies
  }
  GameManager& manager() { return *scene().manager; }
};

TEST_F(FightTest, AnArmedPlayerWhoShootsTheEnemiesItSeesWinsTheMission) {
  start(true);
  const auto first =
      firstTimes({{"won", [&] { return manager().isCompleted; }},
                  {"lost", [&] { return manager().isOver; }},
                  {"complete panel", [&] { return shown(manager().pnLevelComplete); }}},
                 60.0);
  ASSERT_GT(first.at("won"), 0.0) << logText();
  EXPECT_EQ(first.at("lost"), -1.0);
  EXPECT_EQ(manager().dieCount, 2) << "both kills reached the mission";
  EXPECT_EQ(textOf(manager().KillText), "2");
  EXPECT_NEAR(first.at("complete panel") - first.at("won"), 4.5, kFrame * 1.5);
  EXPECT_GT(scene().player->getComponent<platform::PlayerHealth>()->hitPoints, 0.0f);
  EXPECT_GT(scene().player->getComponent<Marksman>()->enemiesSeen, 0);
}

TEST_F(FightTest, AnUnarmedPlayerStandingStillIsShotAndLosesTheMission) {
  start(false);
  const auto first = firstTimes({{"lost", [&] { return manager().isOver; }},
                                 {"won", [&] { return manager().isCompleted; }},
                                 {"game over panel", [&] { return shown(manager().pnGameOver); }}},
                                120.0);
  ASSERT_GT(first.at("lost"), 0.0) << logText();
  EXPECT_EQ(first.at("won"), -1.0);
  EXPECT_EQ(manager().dieCount, 0);
  EXPECT_NEAR(first.at("game over panel") - first.at("lost"), 1.5, kFrame * 1.5);
  EXPECT_TRUE(scene().player->getComponent<platform::PlayerHealth>()->dead());
}

}  // namespace
}  // namespace game::test
