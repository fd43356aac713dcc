#include "platform/ui/touch_controls.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/ui/control_button.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

ControlButton* controlButtonAt(const UiSystem& ui, Vec2 point) {
  return dynamic_cast<ControlButton*>(ui.hitTest(point).selectable);
}

TouchControls::TouchControls(Engine& engine) : engine_(engine) {}

TouchControls::Finger* TouchControls::find(FingerId finger) {
  for (Finger& f : fingers_) {
    if (f.id == finger)
      return &f;
  }
  return nullptr;
}

bool TouchControls::hasRole(Role role) const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [role](const Finger& f) { return f.role == role; });
}

bool TouchControls::operatesWidgets() const {
  return hasRole(Role::Widgets);
}

bool TouchControls::holds(InputButton button) const {
  return std::any_of(fingers_.begin(), fingers_.end(), [button](const Finger& f) {
    return f.role == Role::Control && f.control == button;
  });
}

Vec2 TouchControls::move() const {
  for (const Finger& f : fingers_) {
    if (f.role == Role::Stick) {
      const Vec2 push = (f.at - f.origin) / kStickRadius;
      const float length = glm::length(push);
      return length > 1.0f ? push / length : push;
    }
  }
  return Vec2{0.0f};
}

void TouchControls::showStick(const Finger& stick) {
  engine_.system<Input>().setTouchStick(TouchStickView{stick.origin, stick.at, kStickRadius});
}

void TouchControls::fingerDown(FingerId id, Vec2 canvas, bool widgetsFree) {
  if (find(id) != nullptr)
    return;  // a second down for a finger already down: the first one stands
  auto& ui = engine_.system<UiSystem>();
  Finger finger{.id = id, .origin = canvas, .at = canvas};
  const UiHit hit = ui.hitTest(canvas);
  if (auto* control = dynamic_cast<ControlButton*>(hit.selectable)) {
    finger.role = Role::Control;
    finger.control = control->control;
    fingers_.push_back(finger);
    return;
  }
  if (hit.object != nullptr) {
    // One finger operates the widgets at a time; another one on them does nothing.
    if (!widgetsFree || operatesWidgets())
      return;
    finger.role = Role::Widgets;
    fingers_.push_back(finger);
    engine_.system<Input>().pointerDown(canvas);
    return;
  }
  // Beside every widget: an open dropdown's list closes, as a tap beside a menu closes it.
  ui.closeOpenLists();
  if (canvas.x < kStickZoneRight && !hasRole(Role::Stick)) {
    finger.role = Role::Stick;
    fingers_.push_back(finger);
    showStick(finger);
    return;
  }
  if (hasRole(Role::Look))
    return;  // one finger turns the view
  finger.role = Role::Look;
  fingers_.push_back(finger);
}

void TouchControls::fingerMove(FingerId id, Vec2 canvas) {
  Finger* f = find(id);
  if (f == nullptr)
    return;
  const Vec2 from = f->at;
  f->at = canvas;
  if (f->role == Role::Stick) {
    // Past its reach the stick follows the thumb, so turning back answers at once.
    const Vec2 offset = f->at - f->origin;
    const float length = glm::length(offset);
    if (length > kStickRadius)
      f->origin = f->at - offset * (kStickRadius / length);
    showStick(*f);
    return;
  }
  if (f->role != Role::Look)
    return;
  if (!f->dragging) {
    if (glm::length(canvas - f->origin) < kDragSlop)
      return;
    // The travel inside the slop is not turned by: the drag starts from here.
    f->dragging = true;
    return;
  }
  engine_.system<Input>().addLook((canvas - from) * kLookDegreesPerUnit);
}

void TouchControls::fingerUp(FingerId id, Vec2 canvas) {
  Finger* f = find(id);
  if (f == nullptr)
    return;
  const Role role = f->role;
  std::erase_if(fingers_, [id](const Finger& g) { return g.id == id; });
  if (role == Role::Widgets)
    engine_.system<Input>().pointerUp(canvas);
  else if (role == Role::Stick)
    engine_.system<Input>().setTouchStick(std::nullopt);
}

void TouchControls::cancel() {
  if (operatesWidgets()) {
    // Up far off every widget, so nothing is clicked.
    engine_.system<Input>().pointerUp(Vec2{-1.0e6f, -1.0e6f});
  }
  fingers_.clear();
  engine_.system<Input>().setTouchStick(std::nullopt);
}

}  // namespace platform
