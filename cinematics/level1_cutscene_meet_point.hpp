#pragma once
// The meeting of the story cutscene: once enabled, the two agents walk towards each other; when
// an agent reaches the meeting point's trigger volume, both stop turning to their targets and
// shake hands.

#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

inline constexpr std::string_view kAgentTag = "Agent";
inline constexpr std::string_view kWalkParameter = "isWalk";
inline constexpr std::string_view kHandShakeParameter = "isHandShake";

class Level1CutsceneMeetPoint : public platform::Component {
 public:
  // Each has an animator with "isWalk" and "isHandShake" and a LookAt.
  platform::Ref<platform::SceneObject> AgentGirl;
  platform::Ref<platform::SceneObject> AgentMan;

 protected:
  // The agents start walking the first time the meeting is enabled.
  void onStart() override;
  void onTriggerEnter(const platform::Contact& contact) override;
};

}  // namespace game
