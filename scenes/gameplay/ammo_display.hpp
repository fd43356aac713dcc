#pragma once
// The held gun's ammunition on the heads-up display, "<rounds> / <reserve>". It listens to every
// gun the player carries; only the gun in the hands speaks (when taken up and when its count
// changes), so the text follows whatever the player holds. The gun knows nothing of the display.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kit/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {
struct AmmoCount;
}

namespace scenes {

class AmmoDisplay : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Weapon>> guns;
  platform::Ref<platform::Text> text;

 protected:
  // Listens while shown; a display shown again catches up with the gun in the hands.
  void onEnable() override;

 private:
  void show(const platform::AmmoCount& count);
};

}  // namespace scenes
