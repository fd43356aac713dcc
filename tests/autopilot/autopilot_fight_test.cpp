// The autopilot in a mission: the gameplay scene of the fixture with the player's kit, real
// enemies on a navigation mesh and, in the bomb mode, real bombs behind a wall. The bot has only
// the controls (taps, the stick, the look, fire and reload) and wins: every enemy shot, every
// bomb defused, the parachute opened from its button, a health pack taken when hurt.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/autopilot/autopilot.hpp"
#include "core/parachute_api.hpp"
#include "core/preferences.hpp"
#include "mission/bomb_difuse_script.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "mission/kit_link.hpp"
#include "mission/level_gun_controller.hpp"
#include "mission/player_health_or_amo_script.hpp"
#include "mission/remove_body.hpp"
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
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

constexpr int kSimpleMode = 2;
constexpr int kBombMode = 3;

// Stands in for the falling body's parachute: counts the openings the HUD's button asked for.
class CountingParachute : public ParachuteApi {
 public:
  int opened = 0;
  void Openparachute() override { ++opened; }
};

// Gives a widget its own rect on the canvas, so a tap finds it and nothing else.
void place(SceneObject& widget, float x, float y) {
  auto& layout = widget.addComponent<platform::LayoutRect>();
  layout.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  layout.setPivot({0.0f, 0.0f});
  layout.setAnchoredPosition({x, y});
  layout.setSizeDelta({200.0f, 100.0f});
}

class AutopilotFightTest : public MissionTest {
 protected:
  struct Options {
    int mode = kSimpleMode;
    float startHealth = 100.0f;
  };

  void start(const Options& o) {
    Preferences::Instance()->GunId(0);
    GameplaySetup setup;
    setup.adjust = [o](GameplayScene& s) {
      platform::Engine& e = s.player->engine();
      SceneObject& floor = e.createObject("Floor");
      floor.setPosition(Vec3(0.0f, -0.5f, 0.0f));
      floor.addComponent<platform::BoxCollider>(Vec3(80.0f, 1.0f, 80.0f));
      // A wall the bombs stand behind: reached only by walking round it.
      SceneObject& wall = e.createObject("Wall");
      wall.setPosition(Vec3(-12.0f, 1.5f, 4.0f));
      wall.addComponent<platform::BoxCollider>(Vec3(10.0f, 3.0f, 1.0f));
      e.createObject("Navigation").addComponent<platform::NavMeshSurface>();

      addRealSoldiers(s, o.mode, 8.0f, 16.0f);
      for (std::size_t k = 0; k < s.spawner->BombInstatitePointArray.size(); ++k)
        s.spawner->BombInstatitePointArray[k]->setPosition(
            Vec3(-14.0f + 4.0f * static_cast<float>(k), 0.0f, 8.0f));
      s.spawner->BombTemplates = {platform::Template{
          "Bomb", [](SceneObject& root) {
            auto& box = root.addComponent<platform::BoxCollider>(Vec3(1.5f, 2.0f, 1.5f));
            box.setTrigger(true);
            root.addComponent<BombDifuseScript>();
          }}};
      SceneObject& defusePanel = e.createObject("DefusePanel");
      defusePanel.setActive(false);
      s.spawner->BombImage->setParent(&defusePanel);
      s.spawner->BombImage->addComponent<platform::Image>().setFillAmount(0.0f);

      SceneObject& pack = e.createObject("HealthPack");
      pack.setPosition(Vec3(8.0f, 0.0f, -8.0f));
      SceneObject& zone = e.createObject("HealthZone", &pack);
      zone.setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
      zone.addComponent<platform::BoxCollider>(Vec3(1.5f)).setTrigger(true);
      zone.addComponent<PlayerHealthOrAmoScript>();

      for (auto& start : s.startPoints[static_cast<std::size_t>(o.mode - 1)]) {
        start->setPosition(Vec3(0.0f, 0.9f, -6.0f));
        start->setEulerAngles(Vec3(0.0f));
      }
      addKitPlayer(s, true, o.startHealth);
      for (auto& holder : s.parachutes)
        holder->addComponent<CountingParachute>();

      // The HUD's buttons side by side, as the gameplay scene lays them out.
      float x = 20.0f;
      for (const char* name :
           {"BtnPause", "BtnParachute", "BtnNext", "BtnReplay", "BtnDoubleReward", "BtnStore",
            "BtnMainMenu", "BtnResume", "KillText", "EnemiesText", "RemainingBombs", "TotalBombs",
            "HeadShotText", "TotalKilled", "TotalReward"}) {
        if (SceneObject* button = e.find(name, platform::FindMode::IncludeInactive)) {
          place(*button, x, 20.0f);
          x += 220.0f;
        }
      }
    };
    prepare(setup);
    startMission(o.mode, 1);
  }

  // Plays until the bot is done, at most `seconds` of game time.
  void play(double seconds) {
    app::AutopilotOptions options;
    options.missions = 1;
    options.screenSeconds = 20.0;
    pilot = std::make_unique<app::Autopilot>(engine(), options, out, err);
    while (pilot->beforeFrame() && now() < seconds)
      engine().runFrame();
  }

  GameManager& manager() { return *scene().manager; }

  std::ostringstream out;
  std::ostringstream err;
  std::unique_ptr<app::Autopilot> pilot;
};

TEST_F(AutopilotFightTest, WinsAMissionOfEachKindThroughTheControlsAlone) {
  struct Case {
    int mode;
    int enemies;
    int bombs;
  };
  // Level 1 of the fixture: two enemies, and two bombs in the bomb mode.
  for (const Case& c : {Case{kSimpleMode, 2, 0}, Case{kBombMode, 2, 2}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    restart();
    out.str("");
    err.str("");
    start({.mode = c.mode});
    play(240.0);
    ASSERT_TRUE(pilot->finished()) << err.str() << logText();
    EXPECT_EQ(pilot->exitCode(), 0) << err.str();
    ASSERT_EQ(pilot->results().size(), 1u);
    const app::MissionResult& r = pilot->results()[0];
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.kills, c.enemies);
    EXPECT_EQ(manager().dieCount, c.enemies);
    EXPECT_EQ(manager().BombCount, c.bombs);
    EXPECT_EQ(r.coins, 150) << "level 1 pays 50, and the rewarded video twice as much again";
    int opened = 0;
    for (auto& holder : scene().parachutes)
      opened += holder->getComponent<CountingParachute>()->opened;
    EXPECT_EQ(opened, 1) << "the parachute button was tapped once";
    const std::string line = app::missionLine(r);
    EXPECT_EQ(out.str(), line + "\ncampaign: won 1 of 1 missions\n");
    EXPECT_EQ(line.rfind("mission mode=" + std::to_string(c.mode) + " level=1 result=won time=", 0),
              0u)
        << line;
    EXPECT_TRUE(err.str().empty()) << err.str();
  }
}

TEST_F(AutopilotFightTest, OnlyAHurtPlayerGoesForTheHealthPack) {
  struct Case {
    float health;
    bool packUsed;
  };
  for (const Case& c : {Case{30.0f, true}, Case{100.0f, false}}) {
    SCOPED_TRACE("health " + std::to_string(c.health));
    restart();
    start({.mode = kSimpleMode, .startHealth = c.health});
    play(240.0);
    ASSERT_TRUE(pilot->finished()) << err.str();
    EXPECT_EQ(pilot->exitCode(), 0) << err.str();
    const bool used = engine().find("HealthPack", platform::FindMode::IncludeInactive) == nullptr;
    EXPECT_EQ(used, c.packUsed);
  }
}

}  // namespace
}  // namespace game::test
