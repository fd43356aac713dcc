#include "scenes/gameplay/scope_overlay.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/kit/aim_down_sights.hpp"

namespace scenes {

void ScopeOverlay::onLateUpdate() {
  const bool up = sights && sights->isActiveAndEnabled() && sights->scoped();
  if (up == up_)
    return;
  up_ = up;
  if (scope)
    scope->setActive(up);
  if (crosshair)
    crosshair->setActive(!up);
}

}  // namespace scenes
