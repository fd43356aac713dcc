/*
 * Keeps the move, look and button state of one frame; beginFrame must run before that frame's
 * events, or it wipes the presses and look they recorded.
 */
#include "app/desktop/input_state.hpp"

#include <cmath>

namespace app {

void InputState::setMove(platform::Vec2 move) {
  if (!std::isfinite(move.x) || !std::isfinite(move.y))
    move = {0.0f, 0.0f};
  const float len = glm::length(move);
  move_ = len > 1.0f ? move / len : move;
}

void InputState::setHeld(InputAction a, bool on) {
  // A repeated "on" for a button already held makes no second edge.
  if (on && !held_[index(a)])
    pressed_[index(a)] = true;
  held_[index(a)] = on;
}

void InputState::beginFrame() {
  pressed_.fill(false);
  look_ = {0.0f, 0.0f};
}

}  // namespace app
