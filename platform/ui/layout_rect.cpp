/*
 * Computes a rect on demand from the anchors and the nearest laid-out ancestor, recursing upwards
 * until a canvas ends the climb. Nothing is cached, so a changed ancestor shows in the next call.
 */
#include "platform/ui/layout_rect.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {

Rect layoutRectOf(const SceneObject& object) {
  if (const auto* canvas = object.getComponent<Canvas>())
    return canvas->rect();
  if (const auto* layout = object.getComponent<LayoutRect>())
    return layout->rect();
  return {};
}

Rect LayoutRect::rect() const {
  if (const auto* canvas = object().getComponent<Canvas>())
    return canvas->rect();
  Rect parent;
  for (const SceneObject* o = object().parent(); o; o = o->parent()) {
    if (o->getComponent<Canvas>() || o->getComponent<LayoutRect>()) {
      parent = layoutRectOf(*o);
      break;
    }
  }
  const Vec2 areaMin = parent.min() + anchorMin_ * Vec2(parent.width, parent.height);
  const Vec2 areaMax = parent.min() + anchorMax_ * Vec2(parent.width, parent.height);
  const Vec2 size = areaMax - areaMin + sizeDelta_;
  // With a parent 1920 wide from x = 0, anchors and pivot at 0.5 and size delta 100, the reference
  // is 960 and the left edge 910.
  const Vec2 reference = areaMin + (areaMax - areaMin) * pivot_;
  const Vec2 corner = reference + anchoredPosition_ - pivot_ * size;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace platform
