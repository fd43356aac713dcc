#pragma once
// How far the player has come in each mode, on the mode screen's cards: "3 OF 13 WON". Read from
// the save record once the screen has loaded it, and again whenever a count changes.

#include <array>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

// The words for `won` missions of `total`.
std::string progressText(int won, int total);

class ModeProgress : public platform::Component {
 public:
  // One per mode, 1 to 5 in order.
  std::array<platform::Ref<platform::Text>, 5> texts;

 protected:
  void onLateUpdate() override;

 private:
  std::array<int, 5> shown_{-1, -1, -1, -1, -1};
};

}  // namespace scenes
