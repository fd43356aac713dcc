/*
 * Puts the current mode's briefing into the text widget once at start, and lets two operations
 * called by name hide and show its panel.
 */
#include "cinematics/mission_ui.hpp"

#include <string>

#include "cinematics/scene_steps.hpp"
#include "core/game_modes.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/text.hpp"

namespace game {

const platform::OperationTable& MissionUI::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("btnCloseBriefing", &MissionUI::btnCloseBriefing)
        .add("btnOpenBriefing", &MissionUI::btnOpenBriefing);
    return t;
  }();
  return table;
}

void MissionUI::onStart() {
  const int mode = modeIndex();
  // The size is cast to int so that the comparison stays signed. With three briefings, modes 0 to
  // 2 pass; -1 and 3 leave the text alone.
  if (mode < 0 || mode >= static_cast<int>(missions.size())) {
    log().error("MissionUI.missions has no briefing for the mode index " + std::to_string(mode) +
                "; the briefing text stays as it is");
    return;
  }
  if (!txtMission) {
    log().error("MissionUI.txtMission is not set; the briefing is not shown");
    return;
  }
  txtMission->setText(missions[static_cast<std::size_t>(mode)]);
}

void MissionUI::btnCloseBriefing() {
  setShown(*this, panelMission, false, "panelMission");
}

void MissionUI::btnOpenBriefing() {
  setShown(*this, panelMission, true, "panelMission");
}

}  // namespace game
