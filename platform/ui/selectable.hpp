#pragma once
// The base of the widgets a player operates (button, toggle, slider, dropdown): they answer
// pointer presses only while interactable.

#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

class Selectable : public Widget {
 public:
  // The widget's own flag.
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Whether a press would operate it now: its own flag, its object active, the component
  // enabled, and every control group over it operable.
  bool isInteractable() const;
  // The one chosen of a set (the item on show in a shop, the soldier on show): only a look, drawn
  // with the theme's selected state and marker; presses are the same.
  bool selected() const { return selected_; }
  void setSelected(bool on) { selected_ = on; }
  // The operation the widget's own notification (a button's click, the others' new value) is
  // bound to first; empty for none.
  virtual std::string_view boundOperation() const = 0;

 protected:
  friend class UiSystem;
  template <class...>
  friend class Notification;
  // A press over the widget (pointer down, then up over it again) at `point` in canvas units.
  // The widget system calls it only while isInteractable().
  virtual void onPointerClick(Vec2 point) = 0;

 private:
  // Its notification's bindings changed.
  void bindingsChanged();

  bool interactable_ = true;
  bool selected_ = false;
};

}  // namespace platform
