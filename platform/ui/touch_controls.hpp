#pragma once
// The phone's play controls, from fingers in canvas units; every front end with a touch screen
// feeds its fingers here (the desktop window translates SDL's, the browser its own), so the
// layout and the rules live in one place:
//
// - A finger that lands on a control button (FIRE, AIM, JUMP) holds its input button until it
//   comes up, wherever it slides meanwhile.
// - A finger that lands on any other widget operates the widgets, one finger at a time.
// - Otherwise a finger on the left of the screen is the move stick, drawn from where the thumb
//   landed (the input keeps where, for the front ends to draw); pushed past its reach, the stick
//   follows the thumb.
// - Anywhere else it turns the view, once it has moved a little: a tap never jitters the aim, and
//   a drag never presses what it passes over.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/input/input.hpp"

namespace platform {

class Engine;

class TouchControls {
 public:
  // Canvas units of thumb travel that push the stick all the way.
  static constexpr float kStickRadius = 150.0f;
  // A finger that lands left of this (canvas units, of 1920) and on no widget is the stick.
  static constexpr float kStickZoneRight = 768.0f;
  // Canvas units a finger on the view travels before it turns it.
  static constexpr float kDragSlop = 18.0f;
  // Degrees of look per canvas unit of drag, at aim sensitivity 1.
  static constexpr float kLookDegreesPerUnit = 0.15f;

  using FingerId = std::int64_t;

  explicit TouchControls(Engine& engine);

  // `widgetsFree`: no other pointer (a mouse, a pad's cursor) operates the widgets just now.
  void fingerDown(FingerId finger, Vec2 canvas, bool widgetsFree = true);
  void fingerMove(FingerId finger, Vec2 canvas);
  void fingerUp(FingerId finger, Vec2 canvas);
  // Every finger lifted at once, without pressing anything (focus lost).
  void cancel();

  // The stick's push (x right, y forward, on the unit disc): the front end adds it to the keys'.
  Vec2 move() const;
  // Whether a finger holds the control button for `button`.
  bool holds(InputButton button) const;
  // Whether a finger operates the widgets now.
  bool operatesWidgets() const;

 private:
  enum class Role { Widgets, Control, Stick, Look };
  struct Finger {
    FingerId id = 0;
    Role role = Role::Look;
    InputButton control = InputButton::Fire;
    Vec2 origin{0.0f};  // the stick's centre, or where a look finger landed
    Vec2 at{0.0f};
    bool dragging = false;
  };
  Finger* find(FingerId finger);
  bool hasRole(Role role) const;
  void showStick(const Finger& stick);

  Engine& engine_;
  std::vector<Finger> fingers_;
};

}  // namespace platform
