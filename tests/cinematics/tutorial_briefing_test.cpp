// The first mission's tutorial (lines spaced by their lead-in and DelayBetweenMessage, on game
// time; none at all for an empty list) and the briefing panel (the mode's text, chosen once).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cinematics/auto_type2.hpp"
#include "cinematics/level1_tutorial.hpp"
#include "cinematics/mission_ui.hpp"
#include "core/game_modes.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "tests/cinematics/message_panel_fixture.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

class TutorialTest : public MissionTest {
 protected:
  // A scene with a message panel and a tutorial on it with `lines`.
  void build(std::vector<std::string> lines, float delay) {
    // The scene is built from this callback, so it holds its own copies of `lines` and `delay`,
    // and it captures `this` to pass the references back to the test.
    engine().scenes().registerScene("Tutorial", 51, [this, lines, delay](platform::Engine& e) {
      panel_ = buildMessagePanel(e);
      auto& tutorial = e.createObject("Tutorial").addComponent<Level1Tutorial>();
      tutorial.message = lines;
      tutorial.DelayBetweenMessage = delay;
      tutorial.RuntimeInst = panel_.panel;
      tutorial_ = tutorial;
    });
    load("Tutorial");
  }
  // The line being typed, once its first letter shows.
  std::string current() {
    // The typewriter's `message` is the whole line while the text widget holds only the part typed
    // so far. Asking for a visible first letter and then returning `message` lets a test compare
    // with the full line from that moment.
    return panel_.shown() && !panel_.shownText().empty() ? panel_.typewriter->message : "";
  }

  MessagePanel panel_;
  platform::Ref<Level1Tutorial> tutorial_;
};

TEST_F(TutorialTest, EachLineComesAfterItsLeadInAndTheDelay) {
  constexpr float kDelay = 15.0f;  // each line hides before the next comes
  build({"Walk with the left stick", "Shoot with the button", "Open the parachute"}, kDelay);
  const auto first =
      firstTimes({{"line 0", [&] { return current() == "Walk with the left stick"; }},
                  {"line 1", [&] { return current() == "Shoot with the button"; }},
                  {"line 2", [&] { return current() == "Open the parachute"; }}},
                 60.0);
  // A line takes its 2 s lead-in and then the 15 s delay, so the next starts 17 s later: the three
  // are due at 2, 19 and 36 s, well inside the 60 s limit.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(first.at("line " + std::to_string(i)), i * (2.0 + kDelay) + 2.0, kFrame / 2) << i;
  EXPECT_EQ(tutorial_->routineCount(), 0u) << "the tutorial ends after its last line";
}

TEST_F(TutorialTest, APauseStretchesTheSpacing) {
  build({"one", "two"}, 3.0f);
  runUntil(3.0);
  ASSERT_EQ(current(), "one");
  // Game time stands still from here, so the wait below is measured on the unscaled clock.
  engine().time().setScale(0.0f);
  runUntilUnscaled(10.0);
  engine().time().setScale(1.0f);
  // Times count from this mark, which is why the 3 s already played are taken off below: "two" is
  // due 4 s from here.
  mark();
  const auto first = firstTimes({{"two", [&] { return current() == "two"; }}}, 5.0);
  // "two" was due at 2 + 3 + 2 = 7 s; 3 s had passed when the pause began.
  EXPECT_NEAR(first.at("two"), 7.0 - 3.0, kFrame / 2);
}

TEST_F(TutorialTest, AnEmptyTutorialShowsNothingAndEndsAtOnce) {
  build({}, 1.0f);
  // Checked straight after loading, before more time runs, to show that the routine does not wait
  // out a lead-in or a delay first.
  EXPECT_EQ(tutorial_->routineCount(), 0u);
  runUntil(5.0);
  EXPECT_FALSE(panel_.shown());
  EXPECT_EQ(panel_.ticks(), 0u);
}

TEST_F(TutorialTest, ItExplainsFromItsStartUntilItsLastLineIsOffTheScreen) {
  // "two" comes at 2 + 3 + 2 = 7 s; the routine ends 3 s later, while the line is still up; the
  // panel hides three letters and 3.5 s after the line came.
  build({"one", "two"}, 3.0f);
  EXPECT_TRUE(tutorial_->explaining()) << "its lead-in explains too";
  const auto first = firstTimes({{"lines done", [&] { return tutorial_->routineCount() == 0; }},
                                 {"quiet", [&] { return !tutorial_->explaining(); }}},
                                30.0);
  EXPECT_NEAR(first.at("lines done"), 10.0, kFrame * 1.5);
  EXPECT_NEAR(first.at("quiet"), 7.0 + 3 * (0.2 + kFrame) + 3.5, kFrame * 1.5);
  EXPECT_FALSE(panel_.shown());

  restart();
  build({}, 1.0f);
  EXPECT_FALSE(tutorial_->explaining()) << "an empty tutorial has nothing to say";
}

class BriefingTest : public MissionTest {
 protected:
  void build(std::vector<std::string> missions) {
    engine().scenes().registerScene("Briefing", 52, [this, missions](platform::Engine& e) {
      platform::SceneObject& panel = e.createObject("PanelMission");
      auto& text = panel.createChild("TxtMission").addComponent<platform::Text>();
      // A starting text that differs from the missions used here, so a text left untouched can be
      // told from a chosen one.
      text.setText("Briefing");
      auto& ui = e.createObject("MissionUI").addComponent<MissionUI>();
      ui.missions = missions;
      ui.panelMission = panel;
      ui.txtMission = text;
      ui_ = ui;
      text_ = text;
    });
    load("Briefing");
  }
  platform::Ref<MissionUI> ui_;
  platform::Ref<platform::Text> text_;
};

TEST_F(BriefingTest, ShowsTheTextOfTheModeBeingPlayed) {
  const std::vector<std::string> missions = {"Free roam", "Clear the camp", "Defuse the bombs",
                                             "Hold out in the snow", "Take the fort"};
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    restart();
    modeIndex() = index;
    build(missions);
    EXPECT_EQ(text_->text(), missions[static_cast<std::size_t>(index)]);
  }
}

TEST_F(BriefingTest, TheButtonsCloseAndOpenThePanelAndLeaveTheTextAlone) {
  modeIndex() = 1;
  build({"a", "b"});
  ASSERT_TRUE(ui_->invoke("btnCloseBriefing"));
  EXPECT_FALSE(shown(ui_->panelMission));
  modeIndex() = 0;
  ASSERT_TRUE(ui_->invoke("btnOpenBriefing"));
  EXPECT_TRUE(shown(ui_->panelMission));
  EXPECT_EQ(text_->text(), "b") << "the text was chosen once, at the start";
}

TEST_F(BriefingTest, AModeWithoutABriefingIsALineAndKeepsThePanelsText) {
  modeIndex() = 4;
  build({"only one"});
  EXPECT_EQ(text_->text(), "Briefing");
  EXPECT_EQ(countLines("MissionUI.missions has no briefing for the mode index 4; the briefing "
                       "text stays as it is"),
            1u);
}

}  // namespace
}  // namespace game::test
