#include "platform/graphics/animator.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  test::FreshEngine fixture_;
  Engine& engine_ = fixture_.engine;
  Animator& fader_ = engine_.createObject("Fader").addComponent<Animator>(
      std::vector<std::string>{"FadeIN", "FadeOut"});
};

TEST_F(AnimatorTest, DeclaredBooleansHoldWhatWasSet) {
  fader_.setBool("FadeIN", true);
  EXPECT_TRUE(fader_.getBool("FadeIN"));
  EXPECT_FALSE(fader_.getBool("FadeOut"));

  fader_.setBool("FadeIN", false);
  fader_.setBool("FadeOut", true);
  // Declaring again (a second set-up pass) must not reset a value already in use.
  fader_.declareBool("FadeOut", false);
  fader_.declareBool("Hold", true);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"FadeIN", false}, {"FadeOut", true}, {"Hold", true}};
  EXPECT_EQ(fader_.parameters(), expected);
  EXPECT_EQ(engine_.log().countErrors(), 0u);
}

TEST_F(AnimatorTest, UndeclaredNameChangesNothingAndIsReportedOncePerName) {
  Animator& diver =
      engine_.createObject("Diver").addComponent<Animator>(std::vector<std::string>{"jump"});

  // Set every frame by mistake: one line, not one a frame.
  for (int i = 0; i < 3; ++i)
    fader_.setBool("fadeIn", true);
  EXPECT_FALSE(fader_.getBool("fadeIn"));
  EXPECT_FALSE(fader_.hasParameter("fadeIn"));
  EXPECT_FALSE(fader_.getBool("FadeIN"));  // names are exact: the real one is untouched

  EXPECT_FALSE(fader_.getBool("Jump"));  // a second wrong name gets its own line
  diver.setBool("fadeIn", true);         // and another animator reports for itself

  const std::vector<LogLine> expected = {
      {LogLevel::Error, "Animator of 'Fader' has no parameter 'fadeIn'"},
      {LogLevel::Error, "Animator of 'Fader' has no parameter 'Jump'"},
      {LogLevel::Error, "Animator of 'Diver' has no parameter 'fadeIn'"},
  };
  EXPECT_EQ(engine_.log().lines(), expected);
}

}  // namespace
}  // namespace platform
