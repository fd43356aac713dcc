/*
 * Works out a widget's rect and canvas from its object on each call, storing neither.
 */
#include "platform/ui/widget.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"

namespace platform {

Rect Widget::rect() const {
  return layoutRectOf(object());
}

Canvas* Widget::canvas() const {
  return object().getComponentInParent<Canvas>();
}

}  // namespace platform
