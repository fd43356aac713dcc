#pragma once
// Hands a squad captain its followers as the scene lays them out, replacing the captain's own
// list, when this component is created.

#include <vector>

#include "platform/ai/squad.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class SquadMemberSetter : public platform::Component {
 public:
  platform::Ref<platform::SquadCaptain> captain;
  std::vector<platform::Ref<platform::SquadFollower>> squadMembers;

 protected:
  void onCreate() override;
};

}  // namespace game
