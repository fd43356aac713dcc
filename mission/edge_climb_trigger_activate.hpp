#pragma once
// A trigger that switches another trigger on: whatever enters it enables triggerToActivate
// (a ledge that becomes climbable once the player has come near it, say).

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class BoxCollider;
}

namespace game {

class EdgeClimbTriggerActivate : public platform::Component {
 public:
  platform::Ref<platform::BoxCollider> triggerToActivate;

 protected:
  void onTriggerEnter(const platform::Contact& other) override;
};

}  // namespace game
