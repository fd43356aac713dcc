/*
 * Plays the meeting of two agents through animator flags: both walk from the start, and a contact
 * with the right tag turns the walk into a handshake. Both steps find the animators through
 * animatorOf, which reports a missing one, so one agent can carry on without the other.
 */
#include "cinematics/level1_cutscene_meet_point.hpp"

#include <string>

#include "cinematics/look_at.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"

namespace game {

namespace {

// Searches the agent's children too, so the animator may sit on a model below it. The field name
// serves only to tell the two agents apart in the error lines.
platform::Animator* animatorOf(const platform::Component& owner,
                               const platform::Ref<platform::SceneObject>& agent,
                               std::string_view field) {
  if (!agent) {
    owner.log().error("Level1CutsceneMeetPoint." + std::string(field) + " is not set");
    return nullptr;
  }
  auto* animator = agent->getComponentInChildren<platform::Animator>(true);
  if (animator == nullptr)
    owner.log().error("Level1CutsceneMeetPoint." + std::string(field) + " '" + agent->name() +
                      "' has no animator");
  return animator;
}

}  // namespace

void Level1CutsceneMeetPoint::onStart() {
  for (const auto& [agent, field] : {std::pair{&AgentGirl, "AgentGirl"}, {&AgentMan, "AgentMan"}}) {
    if (platform::Animator* animator = animatorOf(*this, *agent, field))
      animator->setBool(kWalkParameter, true);
  }
}

// Contacts with any other tag are ignored. A repeated matching contact sets the same values again,
// so nothing has to remember that the agents have met.
void Level1CutsceneMeetPoint::onTriggerEnter(const platform::Contact& contact) {
  if (contact.tag != kAgentTag)
    return;
  // They stop turning to each other first, so the handshake plays facing where they stand.
  for (const platform::Ref<platform::SceneObject>* agent : {&AgentGirl, &AgentMan}) {
    if (*agent) {
      if (auto* look = (*agent)->getComponent<LookAt>())
        look->setEnabled(false);
    }
  }
  for (const auto& [agent, field] : {std::pair{&AgentGirl, "AgentGirl"}, {&AgentMan, "AgentMan"}}) {
    if (platform::Animator* animator = animatorOf(*this, *agent, field)) {
      // Both flags change in the same call, so the walk ends as the handshake is asked for.
      animator->setBool(kHandShakeParameter, true);
      animator->setBool(kWalkParameter, false);
    }
  }
}

}  // namespace game
