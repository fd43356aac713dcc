#pragma once
// The base of everything drawn on a canvas. A widget that is a raycast target takes pointer
// presses over its rect, and so keeps them from whatever lies under it. Each one joins the
// widget index when it is created (UiSystem::index), before it can first be drawn.

#include "platform/engine/component.hpp"
#include "platform/ui/fwd.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Widget : public Component {
 public:
  // On by default, as on every widget a player can see; turn it off for decorations that must
  // let presses through to what lies under them.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // The rect of the widget's object on its canvas (see LayoutRect); empty without a layout.
  Rect rect() const;
  // The canvas the widget is drawn on: the nearest one on its object or above; null if none.
  Canvas* canvas() const;

 protected:
  void onCreate() final;
  // In the widget index (created, so on an object of an engine).
  bool indexed() const { return indexed_; }

 private:
  bool raycastTarget_ = true;
  bool indexed_ = false;
};

}  // namespace platform
