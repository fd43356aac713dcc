#pragma once
// The two controls of one audio channel on the settings panel: on or off, and its volume.

#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

struct Audio {
  platform::Ref<platform::Toggle> audioEnable;
  platform::Ref<platform::Slider> audioVolume;  // 0 to 1
};

}  // namespace game
