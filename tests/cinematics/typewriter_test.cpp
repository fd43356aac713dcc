// The typewriter: one letter per step of a frame plus the letter pause, on game time, with a sound
// per letter, the panel hidden 3.5 s after the last letter; what a newer message does to one
// still typing or held; and its start.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <limits>
#include "cinematics/auto_type2.hpp"
#include "cinematics/level1_tutorial.hpp"

#include "platform/audio/sound_source.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "tests/cinematics/message_panel_fixture.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

// With the default pause a letter follows the one before 13 frames later: the frame it waits,
// then 0.2 s (12 frames).
constexpr double kStep = 13 * kFrame;
constexpr double kHold = 3.5;

// What the panel shows, each time it changes.
struct Shown {
  double at;
  std::string text;
  std::size_t ticks;
  bool panel;
};

class TypewriterTest : public MissionTest {
 protected:
  // A scene holding only a message panel (hidden unless asked) and a tutorial object that can
  // show lines on it through RuntimeInstructions, as the directors do.
  void build(MessagePanelSetup setup = {}) {
    engine().scenes().registerScene("Typewriter", 50, [this, setup](platform::Engine& e) {
      panel_ = buildMessagePanel(e, setup);
      auto& caller = e.createObject("Caller").addComponent<Level1Tutorial>();
      caller.RuntimeInst = panel_.panel;
      caller_ = caller;
    });
    load("Typewriter");
  }

  std::string errorLines() {
    std::string all;
    for (const auto& line : engine().log().lines())
      if (line.level == platform::LogLevel::Error)
        all += line.text + "\n";
    return all;
  }

  void say(const std::string& text) { caller_->RuntimeInstructions(text); }

  // Runs until `until` and gives every change of what the panel shows, from now.
  std::vector<Shown> watch(double until) {
    std::vector<Shown> changes;
    Shown last{-1.0, panel_.shownText(), panel_.ticks(), panel_.shown()};
    changes.push_back({now(), last.text, last.ticks, last.panel});
    firstTimes({}, until, Clock::Game, [&](double t) {
      Shown current{t, panel_.shownText(), panel_.ticks(), panel_.shown()};
      if (current.text != last.text || current.ticks != last.ticks || current.panel != last.panel)
        changes.push_back(current);
      last = current;
    });
    return changes;
  }

  MessagePanel panel_;
  platform::Ref<Level1Tutorial> caller_;
};

void expectChanges(const std::vector<Shown>& actual, const std::vector<Shown>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("change " + std::to_string(k) + ": \"" + expected[k].text + "\"");
    EXPECT_NEAR(actual[k].at, expected[k].at, kFrame / 2);
    EXPECT_EQ(actual[k].text, expected[k].text);
    EXPECT_EQ(actual[k].ticks, expected[k].ticks);
    EXPECT_EQ(actual[k].panel, expected[k].panel);
  }
}

TEST_F(TypewriterTest, TypesALetterAStepWithASoundEachAndHidesThePanelAfterTheHold) {
  struct Case {
    const char* name;
    std::string text;
    bool withSound;
    std::vector<Shown> expected;
  };
  const std::vector<Case> cases = {
      {"a word with its sound",
       "Go!",
       true,
       {{0.0, "G", 1, true},
        {kStep, "Go", 2, true},
        {2 * kStep, "Go!", 3, true},
        {3 * kStep + kHold, "Go!", 0, false}}},
      {"a word without a sound set",
       "Go!",
       false,
       {{0.0, "G", 0, true},
        {kStep, "Go", 0, true},
        {2 * kStep, "Go!", 0, true},
        {3 * kStep + kHold, "Go!", 0, false}}},
      {"an empty text", "", true, {{0.0, "", 0, true}, {kHold, "", 0, false}}},
      {"whole characters, never half of one",
       "Ça€",
       true,
       {{0.0, "Ç", 1, true},
        {kStep, "Ça", 2, true},
        {2 * kStep, "Ça€", 3, true},
        {3 * kStep + kHold, "Ça€", 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    MessagePanelSetup setup;
    setup.withSound = c.withSound;
    build(setup);
    mark();
    say(c.text);
    expectChanges(watch(3 * kStep + kHold + 1.0), c.expected);
    EXPECT_EQ(panel_.typewriter->message, c.text);
    EXPECT_EQ(errorLines(), "");
  }
}

TEST_F(TypewriterTest, APauseHoldsTheLettersAndTheHide) {
  build();
  mark();
  say("Hi");
  runUntil(0.1);
  engine().time().setScale(0.0f);
  runUntilUnscaled(2.1);
  EXPECT_EQ(panel_.shownText(), "H") << "no letter comes while the game is paused";
  engine().time().setScale(1.0f);
  mark();  // 0.1 s of the first step have passed
  const auto first = firstTimes({{"second letter", [&] { return panel_.shownText() == "Hi"; }},
                                 {"hidden", [&] { return !panel_.shown(); }}},
                                10.0);
  EXPECT_NEAR(first.at("second letter"), kStep - 0.1, kFrame / 2);
  EXPECT_NEAR(first.at("hidden"), 2 * kStep + kHold - 0.1, kFrame / 2);
}

TEST_F(TypewriterTest, ANewerMessageReplacesOneStillTypingWithoutMixingLetters) {
  build();
  mark();
  say("Alpha");
  runUntil(2 * kStep);  // "Alp"
  ASSERT_EQ(panel_.shownText(), "Alp");
  mark();
  say("Bravo");
  // From here on only Bravo's letters show, one a step, and the panel hides after Bravo's own
  // hold, not when Alpha's would have come.
  expectChanges(watch(5 * kStep + kHold + 1.0), {{0.0, "B", 4, true},
                                                 {kStep, "Br", 5, true},
                                                 {2 * kStep, "Bra", 6, true},
                                                 {3 * kStep, "Brav", 7, true},
                                                 {4 * kStep, "Bravo", 8, true},
                                                 {5 * kStep + kHold, "Bravo", 0, false}});
}

TEST_F(TypewriterTest, AMessageDuringTheHoldGetsItsOwnFullHold) {
  build();
  mark();
  say("Ok");
  runUntil(2 * kStep + kHold - 0.5);  // half a second before "Ok" would hide
  ASSERT_TRUE(panel_.shown());
  mark();
  say("No");
  const auto first = firstTimes({{"hidden", [&] { return !panel_.shown(); }},
                                 {"whole", [&] { return panel_.shownText() == "No"; }}},
                                10.0);
  EXPECT_NEAR(first.at("whole"), kStep, kFrame / 2);
  EXPECT_NEAR(first.at("hidden"), 2 * kStep + kHold, kFrame / 2);
}

TEST_F(TypewriterTest, HidingThePanelEndsTheTypingForGood) {
  build();
  mark();
  say("Stop");
  runUntil(kStep);
  panel_.panel->setActive(false);
  runUntil(2.0);
  panel_.panel->setActive(true);
  runUntil(6.0);
  EXPECT_EQ(panel_.shownText(), "St");
  EXPECT_TRUE(panel_.shown()) << "the ended routine does not come back to hide it";
}

TEST_F(TypewriterTest, ItsStartTypesThePanelsTextUnlessAMessageCameFirst) {
  // A panel shown when the scene starts types what it holds from the first frame.
  MessagePanelSetup shownSetup;
  shownSetup.shownAtStart = true;
  shownSetup.initialText = "Hey";
  build(shownSetup);
  EXPECT_EQ(panel_.shownText(), "H");
  runUntil(2 * kStep);
  EXPECT_EQ(panel_.shownText(), "Hey");

  // A hidden panel that a director shows in its own start: the typewriter's start comes on the
  // next frame and must not type the first letter again as a message of its own.
  restart();
  build();
  say("Mission");
  const auto first =
      firstTimes({{"whole", [&] { return panel_.shownText() == "Mission"; }},
                  {"not a prefix",
                   [&] {
                     const std::string shown = panel_.shownText();
                     return std::string("Mission").rfind(shown, 0) != 0 || shown.empty();
                   }}},
                 7 * kStep + 1.0);
  EXPECT_NEAR(first.at("whole"), 6 * kStep, kFrame / 2);
  EXPECT_EQ(first.at("not a prefix"), -1.0);
  EXPECT_EQ(panel_.ticks(), 7u);
}

TEST_F(TypewriterTest, BadSettingsAreALineAndTheTypingGoesOn) {
  // A pause that is not a number: letters come without a pause.
  MessagePanelSetup setup;
  setup.letterPause = std::numeric_limits<float>::quiet_NaN();
  build(setup);
  mark();
  say("ab");
  runUntil(1.0);
  EXPECT_EQ(panel_.shownText(), "ab");
  EXPECT_EQ(countLines("AutoType2 on 'Line' has letterPause nan; it types without a pause"), 1u);

  // A sound without a source to play it on: silent typing.
  restart();
  build();
  engine().destroy(*panel_.sound);
  runUntil(0.1);
  mark();
  say("cd");
  runUntil(1.0);
  EXPECT_EQ(panel_.shownText(), "cd");
  EXPECT_EQ(countLines("AutoType2 on 'Line' has a typing sound but no sound source; it types "
                       "silently"),
            1u);

  // A typewriter asked while its panel is hidden leaves the text alone.
  restart();
  build();
  panel_.text->setText("Later");
  panel_.typewriter->PrintMessage();
  EXPECT_EQ(panel_.shownText(), "Later");
  EXPECT_EQ(countLines("AutoType2 on 'Line' is hidden; its message was not typed"), 1u);
}

}  // namespace
}  // namespace game::test
