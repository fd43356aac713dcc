#include "platform/ui/selectable.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

bool Selectable::isInteractable() const {
  return interactable_ && isActiveAndEnabled() && groupStateOf(object()).operable;
}

void Selectable::bindingsChanged() {
  // Before its creation the index does not hold it yet, and takes it as it is then.
  if (indexed())
    engine().system<UiSystem>().index().bindingsChanged();
}

}  // namespace platform
