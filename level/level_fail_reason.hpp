#pragma once
// One reason the failed dialog can show.

#include <string>

namespace game {

struct LevelFailReason {
  // The picture name of the reason's icon; empty when it has none.
  std::string reasonIcon;
  std::string reasonText;
};

}  // namespace game
