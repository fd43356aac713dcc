/*
 * Enters a canvas in the UiSystem's index when it is created.
 */
#include "platform/ui/canvas.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

void Canvas::onCreate() {
  engine().system<UiSystem>().index().add(*this);
}

}  // namespace platform
