#pragma once
// Hides its panel a while after each time it is shown. The intro shows the briefing panel once
// more at the jump without typing anything into it, so no typewriter would ever hide it again
// and it would stay over the fight; typed messages still hide themselves sooner.

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace scenes {

class PanelTimeout : public platform::Component {
 public:
  double seconds = 8.0;

 protected:
  void onEnable() override;

 private:
  platform::Routine hideLater();
};

}  // namespace scenes
