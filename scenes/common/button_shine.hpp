#pragma once
// The shine that sweeps across a button every few seconds while it can be pressed. The shine's
// component slides the main texture of a material; the widgets draw no materials, so a bright
// stripe on the button follows that texture's offset across it, and hides between sweeps.

#include <memory>

#include "platform/engine/component.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

// On the stripe: places it across the button by the material's offset, which a sweep moves from
// 0.6 down to -0.7 (left to right); outside a sweep it is hidden.
class ShineStripe : public platform::Component {
 public:
  std::shared_ptr<platform::Material> material;
  float travel = 0.0f;  // canvas units from the stripe's first place to its last
  float start = 0.0f;   // the stripe's anchored position at its first place

 protected:
  void onLateUpdate() override;
};

// Gives `button` its shine: a stripe child and the shine component on the button's object, with
// a material of its own, so each button sweeps on its own time.
void addShine(platform::Button& button);

}  // namespace scenes
