#pragma once
// The player's health on the heads-up display: a bar and its number, so the state of the fight
// reads without colour (the bar's length and the figure say the same).

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kit/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class HealthDisplay : public platform::Component {
 public:
  platform::Ref<platform::PlayerHealth> health;
  platform::Ref<platform::Image> bar;
  platform::Ref<platform::Text> figure;

 protected:
  void onUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace scenes
