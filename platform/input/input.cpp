#include "platform/input/input.hpp"

#include <cmath>

#include "platform/engine/game_time.hpp"

namespace platform {

std::string_view inputButtonName(InputButton button) {
  switch (button) {
    case InputButton::Fire:
      return "fire";
    case InputButton::Jump:
      return "jump";
    case InputButton::Reload:
      return "reload";
    case InputButton::Back:
      return "back";
    case InputButton::Pause:
      return "pause";
    case InputButton::Count:
      break;
  }
  return "unknown";
}

namespace {

float finiteOrZero(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void Input::setMove(Vec2 axes) {
  axes = {finiteOrZero(axes.x), finiteOrZero(axes.y)};
  const float length = glm::length(axes);
  pending_.move = length > 1.0f ? axes / length : axes;
}

void Input::addLook(Vec2 degrees) {
  pending_.look += Vec2{finiteOrZero(degrees.x), finiteOrZero(degrees.y)};
}

void Input::setHeld(InputButton button, bool held) {
  if (button == InputButton::Count)
    return;
  const std::size_t i = index(button);
  // A release before any frame saw the press: keep the press for one frame.
  if (!held && pending_.held[i] && !current_.held[i])
    tapped_[i] = true;
  pending_.held[i] = held;
}

void Input::releaseAll() {
  pending_ = InputState{};
  tapped_.fill(false);
}

const InputState& Input::latched() {
  const std::uint64_t frame = engine_.time().frameCount();
  if (frame == latchedFrame_)
    return current_;
  latchedFrame_ = frame;
  previous_ = current_;
  current_ = pending_;
  for (std::size_t i = 0; i < tapped_.size(); ++i) {
    if (tapped_[i])
      current_.held[i] = true;
    tapped_[i] = false;
  }
  pending_.look = Vec2{0.0f};
  return current_;
}

bool Input::pressed(InputButton button) {
  if (button == InputButton::Count)
    return false;
  const InputState& now = latched();
  return now.held[index(button)] && !previous_.held[index(button)];
}

bool Input::released(InputButton button) {
  if (button == InputButton::Count)
    return false;
  const InputState& now = latched();
  return !now.held[index(button)] && previous_.held[index(button)];
}

}  // namespace platform
