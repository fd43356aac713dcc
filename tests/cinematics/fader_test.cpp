// The screen fade: each FadeMe covers at once and uncovers after its own number of seconds of
// game time.

#include <gtest/gtest.h>

#include "cinematics/fader.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

class FaderTest : public MissionTest {
 protected:
  // The animator and the fader are both added to object_, so object_ must stay declared before
  // them: members are initialised in the order of declaration.
  FaderTest()
      : object_(engine().createObject("Fader")),
        animator_(object_.addComponent<platform::Animator>(
            std::vector<std::string>{"FadeIN", "FadeOut"})),
        fader_(object_.addComponent<Fader>()) {}

  bool covering() { return animator_.getBool("FadeIN") && !animator_.getBool("FadeOut"); }
  bool uncovering() { return !animator_.getBool("FadeIN") && animator_.getBool("FadeOut"); }

  platform::SceneObject& object_;
  platform::Animator& animator_;
  Fader& fader_;
};

// The 2 s fade uncovers first. Covering again at 3 s clears "FadeOut", so the 4 s fade has to set
// it anew to be seen, which gives two entries: 2.0 and 4.0.
TEST_F(FaderTest, TwoFadesStartedTogetherEachUncoverWhenTheirOwnTimeIsUp) {
  mark();
  fader_.FadeMe(4.0f);
  fader_.FadeMe(2.0f);
  EXPECT_TRUE(covering());
  // The moments "FadeOut" goes from unset to set.
  std::vector<double> uncovered;
  bool fadeOut = false;
  bool coveredAgain = false;
  // Nothing to watch for; only the callback on each frame is wanted.
  firstTimes({}, 5.0, Clock::Game, [&](double t) {
    if (!fadeOut && animator_.getBool("FadeOut"))
      uncovered.push_back(t);
    // The small margin absorbs rounding in the summed frame times.
    if (!coveredAgain && t >= 3.0 - 1e-9) {
      // Covered again by hand, so that the longer fade's own "FadeOut" shows.
      coveredAgain = true;
      animator_.setBool("FadeIN", true);
      animator_.setBool("FadeOut", false);
    }
    // Read last, after the reset by hand, so that the next "FadeOut" counts as a change.
    fadeOut = animator_.getBool("FadeOut");
  });
  ASSERT_EQ(uncovered.size(), 2u);
  EXPECT_NEAR(uncovered[0], 2.0, kFrame / 2);
  EXPECT_NEAR(uncovered[1], 4.0, kFrame / 2);
}

TEST_F(FaderTest, AFadeWaitsOnGameTimeAndIsReachableByName) {
  mark();
  ASSERT_TRUE(fader_.invoke("FadeMe", 1.0f));
  runUntil(0.5);
  engine().time().setScale(0.0f);
  runUntilUnscaled(3.0);
  EXPECT_TRUE(covering()) << "a paused game holds the fade";
  engine().time().setScale(1.0f);
  // Half a second had passed before the pause, so half a second remains after 3.0, plus one frame
  // of slack.
  runUntilUnscaled(3.5 + kFrame);
  EXPECT_TRUE(uncovering());
}

TEST_F(FaderTest, AFaderWithoutAnAnimatorSaysSo) {
  platform::SceneObject& bare = engine().createObject("BareFader");
  auto& fader = bare.addComponent<Fader>();
  fader.FadeMe(1.0f);
  // Runs past the moment of uncovering too, and the whole fade still leaves a single line.
  runUntil(2.0);
  EXPECT_EQ(countLines("Fader on 'BareFader' has no animator; the fade was not shown"), 1u);
}

}  // namespace
}  // namespace game::test
