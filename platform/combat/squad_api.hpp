#pragma once
// Squads as the game sees them: a captain that leads a list of followers. Game code only hands a
// captain its squad, so this is all it needs of the enemy AI's squads.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class SquadFollowerApi : public Component {};

class SquadCaptainApi : public Component {
 public:
  // Replaces the captain's squad with `members` (empty handles are dropped).
  virtual void setSquad(std::vector<Ref<SquadFollowerApi>> members) = 0;
  virtual std::vector<Ref<SquadFollowerApi>> squad() const = 0;
};

}  // namespace platform
