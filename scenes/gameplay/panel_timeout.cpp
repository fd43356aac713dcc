/*
 * Each enable restarts a countdown routine that deactivates the object.
 */
#include "scenes/gameplay/panel_timeout.hpp"

#include "platform/engine/scene_object.hpp"

namespace scenes {

void PanelTimeout::onEnable() {
  // A countdown still running would hide the new showing early.
  stopAllRoutines();
  startRoutine(hideLater());
}

platform::Routine PanelTimeout::hideLater() {
  co_await platform::seconds(seconds);
  object().setActive(false);
}

}  // namespace scenes
