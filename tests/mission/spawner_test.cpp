// Enemy and bomb spawning: the timelines per mode, the point draw, the long-run level, the win
// check, and what the spawner does when the scene gives it fewer than two point names.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/preferences.hpp"
#include "mission/child_counter.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;

// Runs missions frame by frame and logs which enemies and bombs appear under the spawner's object,
// when, and on which point. record() does the logging, pointAt() turns a position back into a
// point name, and timesOf() and expectTimes() reduce the log to times that can be compared. Other
// tests watch the win check, which depends on the spawner having no children. Scene changes must
// be handed to prepare() before startMission(), and tests that change the scene per case call
// restart() first.
struct Spawned {
  double at;
  std::string name;   // the template's name
  std::string point;  // the point it stands on
};

class SpawnerTest : public MissionTest {
 protected:
  EnemySpawner& spawner() { return *scene().spawner; }
  GameManager& manager() { return *scene().manager; }

  // The point objects of the fixture at `position`, by name ("?" when none stands there).
  std::string pointAt(platform::Vec3 position) {
    // Enemy and bomb points are searched alike. A child whose name starts with "No" is passed over
    // even if it stands at the position.
    for (const char* list : {"SpawnPoints", "BombPoints"}) {
      for (SceneObject* point : engine().find(list)->children()) {
        if (platform::distance(point->position(), position) < 1e-4f &&
            !point->name().starts_with("No"))
          return point->name();
      }
    }
    // No expected point name matches "?", so an object placed off the points fails the comparison
    // of its point.
    return "?";
  }

  // Everything that appears under the spawner's object until `until`, in order.
  std::vector<Spawned> record(double until) {
    std::vector<Spawned> out;
    // Objects are told apart by address, so each is logged once, in the first frame that shows it.
    std::set<const SceneObject*> seen;
    auto poll = [&] {
      for (SceneObject* child : spawner().object().children()) {
        if (seen.insert(child).second)
          out.push_back({now(), child->name(), pointAt(child->position())});
      }
    };
    // The condition never holds, so firstTimes runs up to `until` and calls poll() on each check.
    firstTimes({{"poll",
                 [&] {
                   poll();
                   return false;
                 }}},
               until);
    return out;
  }

  static std::vector<double> timesOf(const std::vector<Spawned>& spawned, std::string_view prefix) {
    std::vector<double> out;
    for (const Spawned& s : spawned) {
      if (s.name.starts_with(prefix))
        out.push_back(s.at);
    }
    return out;
  }
};

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
  // Fatal because the loop indexes both lists; it leaves this helper, while the calling test goes
  // on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_NEAR(actual[k], expected[k], kFrame / 2) << "spawn " << k;
}

TEST_F(SpawnerTest, TimelinesFollowTheLevelAndTheMode) {
  struct Case {
    int mode;
    int level;  // level L holds L + 1 enemies and 2 bombs
    std::vector<double> enemies;
    std::vector<double> bombs;
  };
  // The first enemy comes at 1 s and the others 3 s apart: mode 2, level 3 has 4 enemies, at 1, 4,
  // 7 and 10 s. Bombs come in mode 3 alone, at 0 and 3 s.
  const Case cases[] = {
      {2, 3, {1, 4, 7, 10}, {}}, {3, 2, {1, 4, 7}, {0, 3}}, {1, 1, {1, 4}, {}},
      {4, 2, {1, 4, 7}, {}},     {5, 1, {1, 4}, {}},
  };
  prepare();
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", level " + std::to_string(c.level));
    startMission(c.mode, c.level);
    // The longest timeline ends at 10 s, so a surplus spawn would still fall inside the 20 s.
    const std::vector<Spawned> spawned = record(20.0);
    expectTimes(timesOf(spawned, "Enemy"), c.enemies);
    expectTimes(timesOf(spawned, "Bomb"), c.bombs);
    for (const Spawned& s : spawned) {
      // Each from a template of the mode, standing on a point of the mode (or a bomb point).
      const std::string group = s.name.starts_with("Enemy") ? "M" + std::to_string(c.mode) : "B";
      // In mode 2 an enemy's point must start with "M2-P"; a bomb's must start with "B-P".
      EXPECT_TRUE(s.point.starts_with(group + "-P")) << s.name << " at " << s.point;
      if (s.name.starts_with("Enemy")) {
        EXPECT_TRUE(s.name.starts_with("Enemy" + std::to_string(c.mode) + ".")) << s.name;
      }
    }
    EXPECT_FALSE(spawner().isScheduled("SpawnEnemy")) << "nothing is scheduled after the last";
    EXPECT_FALSE(spawner().isScheduled("BombSpawnFunction"));
  }
}

TEST_F(SpawnerTest, NoTwoEnemiesInARowStartAtPointsOfTheSameName) {
  struct Case {
    const char* name;
    std::vector<std::string> points;
    std::set<std::string> used;
  };
  const Case cases[] = {
      {"three points", {"A", "B", "C"}, {"A", "B", "C"}},
      {"two points alternate", {"A", "B"}, {"A", "B"}},
      {"a name shared by two points", {"A", "A", "B"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameplaySetup setup;
    // Row 0 is level 1 and point list 0 is mode 1, the mission started below.
    setup.levels[0].noOfEnemies = 30;
    setup.pointNames[0] = c.points;
    restart();  // the scene set-up is registered once per run
    prepare(setup);
    startMission(1, 1);
    // The last of the 30 enemies comes at 1 + 29 * 3 = 88 s, inside the 90 s.
    const std::vector<Spawned> spawned = record(30 * 3.0);
    ASSERT_EQ(spawned.size(), 30u);
    std::set<std::string> used;
    for (std::size_t k = 0; k < spawned.size(); ++k) {
      used.insert(spawned[k].point);
      if (k > 0) {
        // Names are compared, not objects: with A, A, B, moving from one A to the other A would
        // count as a repeat, so the draw has to alternate between A and B.
        EXPECT_NE(spawned[k].point, spawned[k - 1].point) << "spawn " << k;
      }
    }
    EXPECT_EQ(used, c.used);
  }
}

TEST_F(SpawnerTest, TheLongRunLevelSpawnsTwoHundredEnemiesEveryEightSecondsAndNoBombs) {
  // Set before the start. With this preference the mission takes 200 enemies at 8 s intervals in
  // place of level 2's own 3 enemies and 2 bombs.
  Preferences::Instance()->Level(10);
  startMission(3, 2);  // the bomb mode, whose level would otherwise hold 2 bombs
  EXPECT_EQ(spawner().noOfEnemies, 200);
  EXPECT_EQ(spawner().spawnTime, 8);
  // The fourth enemy comes at 1 + 3 * 8 = 25 s and the fifth not before 33 s, so 26 s holds
  // exactly four.
  const std::vector<Spawned> spawned = record(26.0);
  expectTimes(timesOf(spawned, "Enemy"), {1, 9, 17, 25});
  EXPECT_TRUE(timesOf(spawned, "Bomb").empty());
  EXPECT_TRUE(spawner().isScheduled("SpawnEnemy"));
}

TEST_F(SpawnerTest, WithNoModeChosenNothingSpawnsAndTheMissionIsWonWhenTheCheckFirstRuns) {
  startMission(0, 1);
  // Read after the start, so the difference below is what the win pays.
  const int before = coins();
  const auto first = firstTimes({{"won", [&] { return manager().isCompleted; }},
                                 {"spawned", [&] { return spawner().object().childCount() > 0; }}},
                                8.0);
  // The win check comes on at 6 s and finds the spawner empty; the tolerance allows for one frame
  // of delay.
  EXPECT_NEAR(first.at("won"), 6.0, kFrame * 1.5);
  // firstTimes gives -1 for a condition that never held.
  EXPECT_EQ(first.at("spawned"), -1.0);
  EXPECT_EQ(coins(), before + 50) << "level 1 pays its reward";
}

TEST_F(SpawnerTest, ALevelWithoutARowIsNeitherWonNorOpensTheNextLevel) {
  // The fixture's table has 13 rows.
  *unlockedLevels(*Nyx_SaveData::Instance(), 2) = 14;
  // Level 14 is also the highest open level here, so a win that counted would raise the number to
  // 15.
  startMission(2, 14);
  const int before = coins();
  // Twelve seconds is twice the time at which the win check comes on in other missions, so a late
  // win would be seen.
  const auto first = firstTimes({{"won", [&] { return manager().isCompleted; }},
                                 {"spawned", [&] { return spawner().object().childCount() > 0; }}},
                                12.0);
  EXPECT_EQ(first.at("won"), -1.0);
  EXPECT_EQ(first.at("spawned"), -1.0);
  EXPECT_FALSE(spawner().object().getComponent<ChildCounter>()->enabled());
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(*unlockedLevels(*Nyx_SaveData::Instance(), 2), 14);
  EXPECT_TRUE(
      log().contains("Level 14 has no row in GameManager.levDetails; the win check stays off"));
  EXPECT_TRUE(log().contains(
      "GameManager.levDetails has no row for level 14; the level counts as empty and pays "
      "nothing"));

  // Even a win reported from elsewhere opens nothing.
  manager().SaveLevel();
  // Calling SaveLevel() directly goes round the disabled win check, so the missing row alone must
  // keep level 15 closed.
  EXPECT_EQ(*unlockedLevels(*Nyx_SaveData::Instance(), 2), 14);
}

TEST_F(SpawnerTest, TheMissionIsWonAtOnceWhenEverythingIsGoneBeforeTheNextEnemy) {
  startMission(2, 3);  // enemies at 1, 4, 7 and 10 s
  // At 6.5 s the win check is already on (6 s) and the third enemy is still to come (7 s), so two
  // enemies stand there.
  runUntil(6.5);
  ASSERT_EQ(spawner().object().childCount(), 2u);
  EXPECT_FALSE(manager().isCompleted);
  // destroy() takes effect at the end of the frame, so the list of children stays intact during
  // the loop.
  for (SceneObject* enemy : spawner().object().children())
    enemy->destroy();
  // Removed at the end of this frame; the check sees an empty spawner the next.
  runUntil(6.5 + 2 * kFrame);
  EXPECT_TRUE(manager().isCompleted);
  EXPECT_EQ(spawner().i, 2) << "won before the third enemy";
}

TEST_F(SpawnerTest, AHiddenSpawnerIsNotCheckedUntilItIsShownAgain) {
  struct Case {
    double shownAt;
    double wonAt;  // the later of the check's start and the showing
  };
  // The win comes at the later of 6 s and the showing: shown at 9 s it is won at 9 s, shown at 4 s
  // it still waits until 6 s.
  const Case cases[] = {{9.0, 9.0}, {4.0, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("shown again at " + std::to_string(c.shownAt));
    restart();
    // Mode 0 spawns nothing, so the time of the win depends on the check alone.
    startMission(0, 1);
    runUntil(0.5);
    spawner().object().setActive(false);  // the intro hides it
    bool showed = false;
    const auto first = firstTimes({{"won", [&] { return manager().isCompleted; }}}, 12.0,
                                  Clock::Game, [&](double t) {
                                    // The small margin absorbs rounding in the summed frame times,
                                    // and the flag makes sure the object is shown once.
                                    if (!showed && t >= c.shownAt - 1e-9) {
                                      showed = true;
                                      spawner().object().setActive(true);  // the landing
                                    }
                                  });
    EXPECT_NEAR(first.at("won"), c.wonAt, kFrame * 1.5);
  }
}

// The scene must give each mode two differently named points; a list that does not gets one
// error line and a fallback that never loops for ever.
TEST_F(SpawnerTest, FewerThanTwoPointNamesNeverHangTheSpawner) {
  // Index 1 is the group of mode 2, the mode started below.
  const std::string list = "EnemySpawner.eneimesGroupClass[1].EnemiesInstantiateObjPoint";
  struct Case {
    const char* name;
    std::vector<std::string> points;
    int spawnedEnemies;
    std::string line;
  };
  // With a single name the spawner repeats the point and still places all 4 enemies; with no point
  // it places none.
  const Case cases[] = {
      {"one point",
       {"Solo"},
       4,
       list + " holds no point named other than 'Solo'; placing there again"},
      {"two points of one name",
       {"Twin", "Twin"},
       4,
       list + " holds no point named other than 'Twin'; placing there again"},
      {"no point", {}, 0, list + " holds no point; nothing is placed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    GameplaySetup setup;
    setup.pointNames[1] = c.points;
    prepare(setup);
    startMission(2, 3);  // 4 enemies
    const std::vector<Spawned> spawned = record(15.0);
    EXPECT_EQ(static_cast<int>(timesOf(spawned, "Enemy").size()), c.spawnedEnemies);
    // With "Solo" the second, third and fourth enemy all lack another name, yet the line may
    // appear just once.
    EXPECT_EQ(countLines(c.line), 1u) << logText();
    // The timeline must end even when nothing could be placed.
    EXPECT_FALSE(spawner().isScheduled("SpawnEnemy"));
  }
}

TEST_F(SpawnerTest, EmptyTemplateListsAndABombPointOfOneNameAreReportedOnce) {
  struct Case {
    const char* name;
    std::function<void(GameplayScene&)> adjust;
    int mode;
    int enemies;
    int bombs;
    std::string line;
  };
  // Each case takes away one list and checks that the other kind of spawn goes on: without bomb
  // templates the 3 enemies still come, and without a group for mode 3 the 2 bombs still come.
  // resize(2) keeps the groups of modes 1 and 2.
  const Case cases[] = {
      {"no enemy templates",
       [](GameplayScene& s) { s.spawner->eneimesGroupClass[1].EnemesTemplateObjects.clear(); }, 2,
       0, 0,
       "EnemySpawner.eneimesGroupClass[1].EnemesTemplateObjects holds no template; nothing "
       "is placed"},
      {"no bomb templates", [](GameplayScene& s) { s.spawner->BombTemplates.clear(); }, 3, 3, 0,
       "EnemySpawner.BombTemplates holds no template; nothing is placed"},
      {"no enemy group for the mode",
       [](GameplayScene& s) { s.spawner->eneimesGroupClass.resize(2); }, 3, 0, 2,
       "EnemySpawner.eneimesGroupClass has no group for mode 3; no enemy is spawned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    GameplaySetup setup;
    setup.adjust = c.adjust;
    prepare(setup);
    startMission(c.mode, 2);  // 3 enemies, 2 bombs in the bomb mode
    // The last regular spawn of level 2 is at 7 s, so 12 s covers the whole timeline.
    const std::vector<Spawned> spawned = record(12.0);
    EXPECT_EQ(static_cast<int>(timesOf(spawned, "Enemy").size()), c.enemies);
    EXPECT_EQ(static_cast<int>(timesOf(spawned, "Bomb").size()), c.bombs);
    EXPECT_EQ(countLines(c.line), 1u) << logText();
  }
  // One bomb point: both bombs go there, with one line.
  restart();
  GameplaySetup setup;
  setup.bombPointNames = {"OnlyBombPoint"};
  prepare(setup);
  startMission(3, 2);
  // The bombs are due at 0 and 3 s. The first has no predecessor to differ from, so the single
  // line comes from the second.
  const std::vector<Spawned> spawned = record(5.0);
  ASSERT_EQ(timesOf(spawned, "Bomb").size(), 2u);
  EXPECT_EQ(countLines("EnemySpawner.BombInstatitePointArray holds no point named other than "
                       "'OnlyBombPoint'; placing there again"),
            1u);
}

}  // namespace
}  // namespace game::test
