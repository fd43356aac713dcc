/*
 * Joins the widget index on creation and looks up the layout rect and the canvas afresh at each
 * call, so neither answer is kept here.
 */
#include "platform/ui/widget.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

void Widget::onCreate() {
  indexed_ = true;
  engine().system<UiSystem>().index().add(*this);
}

Rect Widget::rect() const {
  return layoutRectOf(object());
}

Canvas* Widget::canvas() const {
  return object().getComponentInParent<Canvas>();
}

}  // namespace platform
