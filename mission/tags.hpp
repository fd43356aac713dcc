#pragma once
// Tags the mission's trigger components compare on the objects that enter them.

#include <string_view>

namespace game {

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kFenceTag = "Fence";

}  // namespace game
