#pragma once
// Squads as the game sees them: a captain that leads a list of followers. The enemy AI
// implements both; game code only hands a captain its squad, so it needs nothing else of the AI.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class SquadFollower : public Component {};

class SquadCaptain : public Component {
 public:
  // Replaces the captain's squad with `members` (empty handles are dropped).
  virtual void setSquad(std::vector<Ref<SquadFollower>> members) = 0;
  virtual std::vector<Ref<SquadFollower>> squad() const = 0;
};

}  // namespace platform
