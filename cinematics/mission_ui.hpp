#pragma once
// The mission briefing panel: shows the briefing text of the mode being played, chosen once when
// the scene starts, and closes and opens again with two buttons.

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class MissionUI : public platform::Component {
 public:
  platform::Ref<platform::Text> txtMission;
  platform::Ref<platform::SceneObject> panelMission;
  // By the mode index ModeNum: the briefing text.
  std::vector<std::string> missions;

  void btnCloseBriefing();
  void btnOpenBriefing();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
};

}  // namespace game
