/*
 * Tests the quality settings reached through the engine's GraphicsSettings system. A level switch
 * carries a flag for expensive changes; the level moves either way, but anti-aliasing follows only
 * when the flag is set. The settings belong to the engine and not to a scene, so they outlast a
 * scene load, while a new engine starts from the defaults.
 */
#include "platform/graphics/quality_settings.hpp"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class QualitySettingsTest : public ::testing::Test {
 protected:
  test::FreshEngine fixture_;
  Engine& engine_ = fixture_.engine;
  // Built from engine_, which in turn refers into fixture_, so these three members must keep their
  // order.
  QualitySettings& quality_ = engine_.system<GraphicsSettings>().quality();
};

TEST_F(QualitySettingsTest, LadderRunsFromVeryLowToUltraAndStartsInTheMiddle) {
  EXPECT_EQ(quality_.names(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  EXPECT_EQ(quality_.currentPreset().name, "Medium");
  EXPECT_FALSE(quality_.lastSwitchAppliedExpensiveChanges());
}

TEST_F(QualitySettingsTest, SwitchingKeepsToTheLadderAndDefersExpensiveChangesWhenAsked) {
  struct Step {
    int index;
    bool expensive;
    bool accepted;
    int level;           // afterwards
    bool lastExpensive;  // afterwards
    int antiAliasing;    // afterwards
  };
  // One run, in order: each step starts where the one before left off.
  const std::vector<Step> steps = {
      {5, true, true, 5, true, 8},    // the settings panel's top option
      {3, false, true, 3, false, 8},  // cheap switch: anti-aliasing lags behind
      {4, true, true, 4, true, 4},    // expensive switch catches up
      {6, true, false, 4, true, 4},   // past the top: nothing changes, not even the record
      {-1, false, false, 4, true, 4}, {0, false, true, 0, false, 4},
      {0, true, true, 0, true, 0},  // the same level again, now with the expensive changes
  };
  // Trace of the anti-aliasing column: level 5 with the flag gives 8, a cheap move to 3 leaves 8,
  // and level 4 with the flag gives 4. At the end a cheap move to 0 leaves 4, and asking for 0
  // again with the flag brings 0, so a switch to the current level cannot simply be skipped.
  for (const auto& s : steps) {
    const std::string at = std::to_string(s.index) + (s.expensive ? " expensive" : " cheap");
    EXPECT_EQ(quality_.setQualityLevel(s.index, s.expensive), s.accepted) << at;
    EXPECT_EQ(quality_.qualityLevel(), s.level) << at;
    EXPECT_EQ(quality_.lastSwitchAppliedExpensiveChanges(), s.lastExpensive) << at;
    EXPECT_EQ(quality_.antiAliasing(), s.antiAliasing) << at;
  }
  const std::vector<LogLine> expected = {
      {LogLevel::Error, "Quality level 6 is not between 0 and 5; the quality stays at 4"},
      {LogLevel::Error, "Quality level -1 is not between 0 and 5; the quality stays at 4"},
  };
  // Compares the whole log, so the accepted steps must write nothing.
  EXPECT_EQ(engine_.log().lines(), expected);
}

TEST_F(QualitySettingsTest, VerticalSyncIsClampedToWhatDisplaysOffer) {
  struct Case {
    int given;
    int expected;
  };
  const std::vector<Case> cases = {{0, 0},       {1, 1},  {2, 2},      {3, 2},
                                   {INT_MAX, 2}, {-1, 0}, {INT_MIN, 0}};
  // Values above 2 become 2 and negative ones 0; the INT_MAX and INT_MIN rows cover the ends of
  // the int range.
  for (const auto& c : cases) {
    quality_.setVSyncCount(c.given);
    EXPECT_EQ(quality_.vSyncCount(), c.expected) << c.given;
  }
}

TEST_F(QualitySettingsTest, SettingsLastAcrossSceneLoads) {
  engine_.scenes().registerScene("MainMenu", 0, nullptr);
  engine_.scenes().registerScene("GamePlay", 1, nullptr);
  ASSERT_TRUE(engine_.scenes().loadImmediately("MainMenu"));
  quality_.setQualityLevel(4, true);
  // Set after the level switch, so that a preset applied by the switch cannot overwrite these
  // values.
  quality_.setShadows(ShadowMode::Disabled);
  quality_.setShadowResolution(ShadowResolution::VeryHigh);
  quality_.setVSyncCount(0);

  ASSERT_TRUE(engine_.scenes().loadScene("GamePlay"));
  engine_.runFrame();
  // Without this check the expectations below could pass with no scene change having happened.
  ASSERT_EQ(engine_.scenes().activeSceneName(), "GamePlay");

  const QualitySettings& after = engine_.system<GraphicsSettings>().quality();
  // The object itself must be the same, so a reference taken before the load stays usable after
  // it.
  EXPECT_EQ(&after, &quality_);
  EXPECT_EQ(after.qualityLevel(), 4);
  EXPECT_EQ(after.shadows(), ShadowMode::Disabled);
  EXPECT_EQ(after.shadowResolution(), ShadowResolution::VeryHigh);
  EXPECT_EQ(after.vSyncCount(), 0);
}

TEST(GraphicsSettings, EachEngineStartsFromTheDefaults) {
  {
    // This engine is destroyed before the second one is made, so a level kept outside the engine
    // would show up below.
    test::FreshEngine first;
    first.engine.system<GraphicsSettings>().quality().setQualityLevel(5, true);
  }
  test::FreshEngine second;
  EXPECT_EQ(second.engine.system<GraphicsSettings>().quality().qualityLevel(),
            QualitySettings::kDefaultLevel);
}

}  // namespace
}  // namespace platform
