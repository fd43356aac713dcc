/*
 * Opens and closes an object in one of two ways: through its control group's alpha, touch and
 * operable flags when it has one, else by its active flag. Closing through the group leaves the
 * object active, so reopening that way has to replay the pop-in and refresh the layers itself.
 */
#include "scenes/common/panel.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/ui/control_group.hpp"
#include "scenes/common/dialog_layer.hpp"
#include "scenes/common/pop_in.hpp"

namespace scenes {

const platform::OperationTable& Panel::operations() const {
  static const platform::OperationTable table =
      platform::OperationTable().add("Open", &Panel::Open).add("Close", &Panel::Close);
  return table;
}

void Panel::Open() {
  const bool wasShown = object().activeInHierarchy();
  object().setActive(true);
  if (auto* group = object().getComponent<platform::ControlGroup>()) {
    group->setAlpha(1.0f);
    group->setTouchable(true);
    group->setOperable(true);
  }
  // A panel shown afresh pops in by itself; one that opens through its group is told to, and
  // tells the layers.
  if (wasShown) {
    // Only direct children are asked, so a PopIn placed deeper would not replay.
    for (platform::SceneObject* child : object().children()) {
      if (auto* pop = child->getComponent<PopIn>())
        pop->play();
    }
    refreshLayers(engine());
  }
}

void Panel::Close() {
  auto* group = object().getComponent<platform::ControlGroup>();
  if (group == nullptr) {
    object().setActive(false);
    return;
  }
  group->setAlpha(0.0f);
  group->setTouchable(false);
  group->setOperable(false);
  refreshLayers(engine());
}

bool Panel::isOpen() const {
  if (!object().activeInHierarchy())
    return false;
  // An active panel without a group counts as open; with one, alpha 0 means closed.
  const auto* group = object().getComponent<platform::ControlGroup>();
  return group == nullptr || group->alpha() > 0.0f;
}

}  // namespace scenes
