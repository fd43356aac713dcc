// Scheduled calls: cancelling all of a component's calls or one by name, asking what is
// scheduled, the declared name a member call goes by, and names that are not operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Keeps its base's operations and adds one that takes an argument.
class Radio : public Ticker {
 public:
  int channel = 0;
  void Tune(int c) { channel = c; }
  const OperationTable& operations() const override {
    // Built on the first call and shared by each Radio after that. The base's entries are taken in
    // as well, so Tick and Tock can still be called by name on a Radio.
    static const OperationTable table = [] {
      OperationTable t;
      t.inherit(Ticker::table()).add("Tune", &Radio::Tune);
      return t;
    }();
    return table;
  }
};

class ScheduledCallTest : public EngineTest {
 protected:
  ScheduledCallTest() : radio_(engine().createObject("Tower").addComponent<Radio>()) {}
  Radio& radio_;
};

TEST_F(ScheduledCallTest, MemberCallGoesByItsDeclaredName) {
  radio_.schedule(&Ticker::Tick, 1.0);
  EXPECT_TRUE(radio_.isScheduled());
  EXPECT_TRUE(radio_.isScheduled("Tick"));
  EXPECT_FALSE(radio_.isScheduled("Tock"));
  ASSERT_TRUE(radio_.scheduleRepeating("Tock", 0.5, 0.5));
  EXPECT_TRUE(radio_.isScheduled("Tock"));
  engine().runFor(1.0);
  EXPECT_EQ(radio_.ticks.size(), 1u);
  EXPECT_FALSE(radio_.isScheduled("Tick")) << "a call that has run is no longer scheduled";
  EXPECT_TRUE(radio_.isScheduled("Tock"));
}

TEST_F(ScheduledCallTest, CancelByNameLeavesTheOthers) {
  radio_.schedule(&Ticker::Tick, 0.5);
  radio_.scheduleRepeating(&Ticker::Tock, 0.25, 0.25);
  radio_.cancelScheduled("Tick");
  EXPECT_FALSE(radio_.isScheduled("Tick"));
  EXPECT_TRUE(radio_.isScheduled("Tock"));
  engine().runFor(1.0);
  EXPECT_TRUE(radio_.ticks.empty());
  // Due at 0.25, 0.5, 0.75 and 1.0 s; the one that falls on the end of the run counts.
  EXPECT_EQ(radio_.tocks.size(), 4u);
}

TEST_F(ScheduledCallTest, CancelAllEndsEveryCallButNotLaterOnes) {
  radio_.schedule(&Ticker::Tick, 0.5);
  radio_.scheduleRepeating(&Ticker::Tock, 0.25, 0.25);
  // Long enough for the repeat due at 0.25 s, but short of the Tick and the next Tock, both due at
  // 0.5 s.
  engine().runFor(0.3);
  ASSERT_EQ(radio_.tocks.size(), 1u);
  radio_.cancelScheduled();
  EXPECT_FALSE(radio_.isScheduled());
  EXPECT_FALSE(radio_.isScheduled("Tock"));
  radio_.schedule(&Ticker::Tick, 0.5);
  EXPECT_TRUE(radio_.isScheduled("Tick"));
  // Runs well past 0.5 s, when the cancelled Tick would have come due, so that one would show up
  // as a second entry.
  engine().runFor(2.0);
  EXPECT_EQ(radio_.ticks.size(), 1u) << "only the call made after cancelling";
  EXPECT_EQ(radio_.tocks.size(), 1u);
}

TEST_F(ScheduledCallTest, RepeatingFasterThanTheFrameRunsOnceAFrame) {
  radio_.scheduleRepeating(&Ticker::Tock, 0.0, 0.0);
  engine().runFrames(5);
  // A zero interval is due again as soon as it has run, so it must be held to one run per frame;
  // the entries are the frame numbers.
  EXPECT_EQ(radio_.tocks, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(ScheduledCallTest, NameThatIsNotACallableOperationIsAnErrorLine) {
  EXPECT_FALSE(radio_.schedule("Jam", 1.0));
  EXPECT_FALSE(radio_.scheduleRepeating("Tune", 0.0, 1.0)) << "Tune needs an argument";
  EXPECT_FALSE(radio_.isScheduled());
  EXPECT_EQ(logTexts(), (std::vector<std::string>{
                            "No operation 'Jam' on Radio of 'Tower' to schedule",
                            "No operation 'Tune' on Radio of 'Tower' to schedule",
                        }));
  engine().runFor(2.0);
  // Still the two lines from above after 2 s: a refused call leaves nothing behind that could run
  // or complain later.
  EXPECT_EQ(log().countErrors(), 2u);
}

}  // namespace
}  // namespace platform::test
