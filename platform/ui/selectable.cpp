/*
 * Works out afresh on each call whether a widget would answer a press.
 */
#include "platform/ui/selectable.hpp"

#include "platform/ui/control_group.hpp"

namespace platform {

bool Selectable::isInteractable() const {
  return interactable_ && isActiveAndEnabled() && groupStateOf(object()).operable;
}

}  // namespace platform
