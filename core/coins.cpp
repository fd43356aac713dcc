/*
 * Adds to the coin balance held in Preferences, stopping at the limits of int instead of wrapping
 * round.
 */
#include "core/coins.hpp"

#include <algorithm>
#include <limits>

#include "core/preferences.hpp"

namespace game {

// With a balance of 10, an amount of 5000000000 is first cut to 4294967294 and the sum then to
// 2147483647.
int addCoins(int balance, std::int64_t amount) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Clamped first, so the sum itself stays far inside 64 bits.
  const std::int64_t sum =
      static_cast<std::int64_t>(balance) + std::clamp(amount, 2 * kMin, 2 * kMax);
  return static_cast<int>(std::clamp(sum, kMin, kMax));
}

void changeCoins(std::int64_t amount) {
  auto prefs = Preferences::Instance();
  prefs->Coins(addCoins(prefs->Coins(), amount));
}

}  // namespace game
