// The seeded random source: the same seed gives the same run, and ranges keep their bounds.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/random.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Draws from Random with fixed seeds, so that every run of these tests sees the same numbers and a
// failure can be repeated. Sequences are compared as lists of draws, both from bare sources and
// from the source an engine seeds out of its config. The range tests draw many values and check
// each against its bounds, then check that the draws together cover the range.
std::vector<int> draws(Random& random, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i)
    out.push_back(random.range(0, 1000));
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random a(42), b(42), other(43);
  const auto first = draws(a, 100);
  EXPECT_EQ(first, draws(b, 100));
  EXPECT_NE(first, draws(other, 100));
  // Reseeding goes back to the start of the sequence: after 100 draws the next 100 are the first
  // ones again.
  a.reseed(42);
  EXPECT_EQ(draws(a, 100), first);
}

TEST(RandomTest, EnginesWithTheSameSeedDrawAlike) {
  TempFolder dir;
  auto config = testConfig(dir.path());
  config.seed = 7;
  std::vector<int> runs[2];
  for (auto& run : runs) {
    // Each engine ends with its loop pass, so the two runs share only the config and the folder.
    Engine engine(config);
    run = draws(engine.random(), 50);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(RandomTest, IntegerRangeCoversEveryValueButItsEnd) {
  struct Case {
    int min, maxExclusive;
  };
  Random random(5);
  // The end is left out: {3, 8} may give 3 to 7, {-2, 2} crosses zero, and {0, 1} can only give 0.
  for (const Case& c : {Case{3, 8}, Case{-2, 2}, Case{0, 1}, Case{-1000, -990}}) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // With every draw inside the bounds, as many distinct values as the range is wide means none
    // was missed: five for {3, 8}.
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
  }
  for (int i = 0; i < 1000; ++i) {
    // The width here is 2^32 - 1, which overflows an int, so range has to compute it in a wider or
    // unsigned type.
    ASSERT_LT(random.range(INT_MIN, INT_MAX), INT_MAX);
  }
}

TEST(RandomTest, EmptyRangeReturnsItsMin) {
  Random random(5);
  EXPECT_EQ(random.range(5, 5), 5);
  // A reversed range counts as empty and gives its first argument, not the smaller one.
  EXPECT_EQ(random.range(5, 3), 5);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatRangeStaysWithinItsBounds) {
  Random random(9);
  // Both start outside the range on the far side, so the first draw replaces them.
  float lowest = 10.0f, highest = -10.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    // Unlike the integer range, a float range may return its upper bound.
    ASSERT_LE(v, 2.5f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float u = random.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // Spread over the whole range, not bunched at one end.
  EXPECT_LT(lowest, -1.4f);
  EXPECT_GT(highest, 2.4f);
}

}  // namespace
}  // namespace platform::test
