#pragma once
// What a player's parachute offers the mission manager: opening it from the on-screen button.
// The parachute component implements it, so the mission reaches it by type, not by an
// operation's name, and does not depend on the parachute's own folder.

#include <string_view>

#include "platform/engine/component.hpp"

namespace game {

// The skydiver's animator flag: set by the jump, cleared when the parachute opens.
inline constexpr std::string_view kJumpParameter = "jump";

class ParachuteApi : public platform::Component {
 public:
  virtual void Openparachute() = 0;
};

}  // namespace game
