// Every change to the balance goes through one helper, which keeps it within the 32-bit range
// the store keeps: a win at the top stays at the top, a debt at the bottom stays there.

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "core/coins.hpp"
#include "core/preferences.hpp"
#include "tests/core/core_fixture.hpp"

namespace game::test {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST(AddCoins, SumsWithinTheRangeAndStopsAtItsEdges) {
  struct Case {
    int balance;
    std::int64_t amount;
    int sum;
  };
  const Case cases[] = {
      {120, 60, 180},
      {120, -120, 0},
      {2'147'483'600, 60, kMost},  // a mission's reward at the top
      {2'147'483'600, 47, kMost},
      {2'147'483'600, 46, 2'147'483'646},
      {kMost, 2 * static_cast<std::int64_t>(kMost), kMost},  // a double reward of the most
      {kLeast, -1, kLeast},
      {-50, std::numeric_limits<std::int64_t>::min(), kLeast},
      {0, std::numeric_limits<std::int64_t>::max(), kMost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
    EXPECT_EQ(addCoins(c.balance, c.amount), c.sum);
  }
}

using ChangeCoinsTest = CoreTest;

TEST_F(ChangeCoinsTest, TheBalanceIsStoredAtOnce) {
  Preferences::Instance()->Coins(2'147'483'600);
  changeCoins(1000);
  EXPECT_EQ(Preferences::Instance()->Coins(), kMost);
  changeCoins(-kMost);
  EXPECT_EQ(Preferences::Instance()->Coins(), 0);
}

}  // namespace
}  // namespace game::test
