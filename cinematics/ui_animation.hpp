#pragma once
// A shine that sweeps across a user-interface element every few seconds by sliding the main
// texture of its material, shown only while its button can be used.

#include <memory>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class UIAnimation : public platform::Component {
 public:
  // The shine overlay.
  platform::Ref<platform::SceneObject> EffectImage;
  // Rest between two sweeps.
  float DelayTime = 3.0f;
  // Shared by everything drawn with it: one sweep moves them all.
  std::shared_ptr<platform::Material> material;
  // The sweep's current horizontal offset, and where it ends.
  float offsetPlus = 0.7f;
  float offsetMinus = -0.7f;
  // Whether this sweep moves the texture; taken from the button at the start of each sweep.
  bool ButtonDisableCheck = true;
  // Optional: when set, the shine follows whether it can be used.
  platform::Ref<platform::Button> button;

 protected:
  void onStart() override;

 private:
  platform::Routine TimeDelay();

  // Set when EffectImage is this object or holds it: hiding it would end the sweeps for good.
  bool effectHoldsThis_ = false;
};

}  // namespace game
