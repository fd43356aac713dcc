// What the battlefields add to a mission in the shipped gameplay scene: the edge field that
// throbs and, once a tripwire in the fence ring's gaps has armed it, hurts the player at every
// entry, and the squad
// the mission's first soldiers form once they stand on the field.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "menus/nyx_level_selection.hpp"
#include "mission/enemy_spawner.hpp"
#include "platform/ai/squad.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/physics/box_collider.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/gameplay/sequence_skip.hpp"
#include "scenes/worlds/squad_muster.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes::test {
namespace {

using platform::Vec3;

class BattlefieldPartsTest : public ::testing::Test {
 protected:
  platform::Engine& engine() { return fresh.engine; }
  void open(int mode, int level) {
    registerAll(engine());
    game::setModeNumber(mode);
    game::Nyx_LevelSelection::ModeNum() = mode - 1;
    game::Nyx_GameManager::Instance().currentLevel = level;
    ASSERT_TRUE(engine().scenes().loadImmediately(kGamePlayScene));
  }
  void run(double seconds) {
    const double end = engine().time().time() + seconds - 1e-9;
    while (engine().time().time() < end)
      engine().runFrame();
  }
  platform::SceneObject& player() { return *engine().findWithTag("Player"); }
  // Straight to the ground, as SKIP does: the player is away while the drop falls.
  void skipTheDrop() {
    engine().runFrame();
    engine().findComponent<SequenceSkip>()->Skip();
  }
  // Puts the player's capsule on the ground at (x, z) of the played battlefield.
  void standAt(int mode, float x, float z) {
    const float ground = worldGroundHeight(worldLayout(mode - 1), x, z);
    player().setPosition(Vec3(x, ground + 0.95f, z));
    run(0.2);
  }
  float hitPoints() { return player().getComponent<platform::PlayerHealth>()->hitPoints; }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const platform::LogLine& line : engine().log().lines()) {
      if (line.level == platform::LogLevel::Error)
        out.push_back(line.text);
    }
    return out;
  }

  platform::test::FreshEngine fresh;
};

TEST_F(BattlefieldPartsTest, TheEdgeFieldThrobsAndHurtsAtEveryEntryOnceItsTripwireIsCrossed) {
  open(2, 1);
  skipTheDrop();
  run(2.0);
  platform::SceneObject* band = engine().find("Field0")->findChild("Band0");
  ASSERT_NE(band, nullptr);
  const auto& glow = band->getComponent<platform::MeshRenderer>()->material();
  std::set<int> tenths;
  for (int f = 0; f < 20; ++f) {
    run(1.0 / 60.0);
    tenths.insert(static_cast<int>(glow->color().a * 10.0f + 0.5f));
  }
  // Down to 0.2 and up again; the frame that reaches 1 turns round at once and shows 0.9.
  EXPECT_EQ(tenths, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "it throbs";

  // North: the field from 57.5 m to the wall; the fence ring's gap due north at 47 m.
  standAt(2, 0.0f, 58.8f);
  EXPECT_FLOAT_EQ(hitPoints(), 100.0f) << "the field is not armed yet";
  standAt(2, 0.0f, 20.0f);
  standAt(2, 0.0f, 47.0f);
  EXPECT_FLOAT_EQ(hitPoints(), 100.0f) << "the tripwire itself does not hurt";
  standAt(2, 0.0f, 58.8f);
  EXPECT_FLOAT_EQ(hitPoints(), 80.0f);
  run(1.0);
  EXPECT_FLOAT_EQ(hitPoints(), 80.0f) << "staying inside hurts no more";
  standAt(2, 0.0f, 52.0f);
  standAt(2, 0.0f, 58.8f);
  EXPECT_FLOAT_EQ(hitPoints(), 60.0f) << "every entry hurts";
  // The other sides are armed by their own gaps.
  standAt(2, 58.8f, 0.0f);
  EXPECT_FLOAT_EQ(hitPoints(), 60.0f) << "the east side is not armed";
  standAt(2, 47.0f, 0.0f);
  standAt(2, 58.8f, 0.0f);
  EXPECT_FLOAT_EQ(hitPoints(), 40.0f);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(BattlefieldPartsTest, EveryBattlefieldHasItsFieldAndSquadPost) {
  for (int i = 0; i < kWorldCount; ++i) {
    platform::test::FreshEngine world;
    registerWorlds(world.engine, 0);
    ASSERT_TRUE(world.engine.scenes().loadImmediately(worldLayout(i).sceneName));
    world.engine.runFrame();
    for (int side = 0; side < 4; ++side) {
      platform::SceneObject* field = world.engine.find("Field" + std::to_string(side));
      ASSERT_NE(field, nullptr) << worldLayout(i).sceneName;
      EXPECT_EQ(field->tag(), "Fence");
      EXPECT_FALSE(field->getComponent<platform::BoxCollider>()->enabled());
    }
    // Nothing of the battlefield itself (the ground, the fence) trips a wire.
    for (int f = 0; f < 5; ++f)
      world.engine.runFrame();
    for (int side = 0; side < 4; ++side) {
      EXPECT_FALSE(world.engine.find("Field" + std::to_string(side))
                       ->getComponent<platform::BoxCollider>()
                       ->enabled());
    }
    // Opened without a mission there is nobody to muster, and nothing says so.
    for (int f = 0; f < 30; ++f)
      world.engine.runFrame();
    EXPECT_FALSE(world.engine.findComponent<SquadMuster>()->mustered());
    EXPECT_EQ(world.engine.log().countErrors(), 0u);
  }
}

TEST_F(BattlefieldPartsTest, TheMissionsFirstSoldiersOnTheFieldMarchAsOneSquad) {
  open(2, 3);
  run(20.0);
  auto* muster = engine().findComponent<SquadMuster>();
  ASSERT_NE(muster, nullptr);
  EXPECT_FALSE(muster->mustered()) << "the soldiers are hidden during the drop";
  run(30.0);
  ASSERT_TRUE(muster->mustered());
  EXPECT_TRUE(muster->post->activeInHierarchy());
  const platform::SceneObject& spawner = game::EnemySpawner::Instance()->object();
  ASSERT_GE(spawner.childCount(), 3u);
  auto* captain = spawner.child(0)->getComponent<platform::SquadCaptain>();
  ASSERT_EQ(captain->squad().size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    platform::SquadFollower* follower = captain->squad()[k].get();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(&follower->object(), spawner.child(k + 1)) << "the next soldiers to come out";
    EXPECT_EQ(follower->captain(), captain);
  }
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test
