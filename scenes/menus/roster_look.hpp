#pragma once
// What the roster shows at a glance beside the roster's own widgets: the soldier on show by name,
// his button highlighted, a padlock on the button of every soldier not yet bought, and the coin
// before a price. Its Refresh, bound after each soldier's button and after BUY, shows a choice or
// a purchase in the frame that made it; it also follows the soldier on show every frame.

#include <array>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"
#include "scenes/common/content_sizes.hpp"

namespace game {
class Nyx_PlayerSelection;
}

namespace scenes {

class RosterLook : public platform::Component {
 public:
  platform::Ref<game::Nyx_PlayerSelection> roster;
  std::array<platform::Ref<platform::Button>, kRosterPlayers> buttons;
  std::array<platform::Ref<platform::Text>, kRosterPlayers> labels;
  std::array<std::string, kRosterPlayers> names;
  platform::Ref<platform::Text> name;
  platform::Ref<platform::Text> price;

  void Refresh();

  const platform::OperationTable& operations() const override;

 protected:
  void onLateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace scenes
