#pragma once
// Every change to the coin balance goes through here. The balance is a 32-bit number in the
// preference store; a sum that would leave that range stops at its edge instead of wrapping round,
// so a player near the top who wins again keeps the most coins there are rather than a debt.

#include <cstdint>

namespace game {

// `balance + amount`, held within the 32-bit range.
int addCoins(int balance, std::int64_t amount);
// Adds `amount` (taken when negative) to the preference Coins through addCoins, and saves at once.
void changeCoins(std::int64_t amount);

}  // namespace game
