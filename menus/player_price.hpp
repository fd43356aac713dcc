#pragma once
// The price of one mode on the mode screen. Modes are not sold yet, so nothing reads it.

namespace game {

struct PlayerPrice {
  int PriceMode = 0;
};

}  // namespace game
