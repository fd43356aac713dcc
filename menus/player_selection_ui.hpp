#pragma once
// The roster screen's widgets: the buy button, the lock icon, the play button, the price text and
// the four statistic bars.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

struct PlayerSelectionUI {
  platform::Ref<platform::SceneObject> purchaseButton;
  platform::Ref<platform::SceneObject> lockIcon;
  platform::Ref<platform::Button> playButton;
  platform::Ref<platform::Text> playerCoinsRequiredText;
  platform::Ref<platform::Image> staminaBar;
  platform::Ref<platform::Image> batchBar;
  platform::Ref<platform::Image> aimBar;
  platform::Ref<platform::Image> experienceBar;
};

}  // namespace game
