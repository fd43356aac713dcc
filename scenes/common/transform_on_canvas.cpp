/*
 * Notes the rect's position and the object's local position at the start, then moves the rect by
 * the shift since.
 */
#include "scenes/common/transform_on_canvas.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/ui/layout_rect.hpp"

namespace scenes {

void TransformOnCanvas::onStart() {
  if (const auto* layout = object().getComponent<platform::LayoutRect>())
    placed_ = layout->anchoredPosition();
  const platform::Vec3 local = object().localPosition();
  startOffset_ = platform::Vec2(local.x, local.y);
}

void TransformOnCanvas::onLateUpdate() {
  auto* layout = object().getComponent<platform::LayoutRect>();
  if (layout == nullptr)
    return;
  const platform::Vec3 local = object().localPosition();
  // Measured from the start, so nothing accumulates: a shift of 0.5 at 100 units per metre gives
  // 50.
  layout->setAnchoredPosition(placed_ +
                              (platform::Vec2(local.x, local.y) - startOffset_) * unitsPerMetre);
}

}  // namespace scenes
