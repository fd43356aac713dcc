/*
 * Gathers input as it arrives and hands it to the game one frame at a time. Moves, looks, buttons
 * and focus losses go into pending_; the first read of a frame through latched() shifts current_
 * into previous_ and pending_ into current_, and pressed() and released() compare those two.
 * Whatever arrives after that read waits for the next frame. Pointer events have a queue of their
 * own, which latched() leaves alone. While recording is on, these calls also store their event,
 * and apply() feeds such an event back through the same calls.
 */
#include "platform/input/input.hpp"

#include <algorithm>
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
    case InputButton::Aim:
      return "aim";
    case InputButton::Count:
      break;
  }
  return "unknown";
}

namespace {

// Presses nobody takes (a run without widgets) stop piling up here.
constexpr std::size_t kMaxQueuedPointerEvents = 256;

float finiteOrZero(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void Input::record(const InputEvent& event) {
  if (recording_)
    recorded_.push_back({engine_.time().frameCount(), event});
}

void Input::apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Move:
      setMove(event.value);
      break;
    case InputEvent::Kind::Look:
      addLook(event.value);
      break;
    case InputEvent::Kind::Held:
      setHeld(event.button, event.held);
      break;
    case InputEvent::Kind::ReleaseAll:
      releaseAll();
      break;
    case InputEvent::Kind::Pointer:
      if (event.phase == PointerPhase::Down)
        pointerDown(event.value);
      else
        pointerUp(event.value);
      break;
    case InputEvent::Kind::FocusLost:
      loseFocus();
      break;
  }
}

void Input::pointerDown(Vec2 point) {
  // Tidied before recording, so the stored event matches the queued one.
  point = {finiteOrZero(point.x), finiteOrZero(point.y)};
  record({.kind = InputEvent::Kind::Pointer, .value = point, .phase = PointerPhase::Down});
  queuePointer({PointerPhase::Down, point});
}

void Input::pointerUp(Vec2 point) {
  point = {finiteOrZero(point.x), finiteOrZero(point.y)};
  record({.kind = InputEvent::Kind::Pointer, .value = point, .phase = PointerPhase::Up});
  queuePointer({PointerPhase::Up, point});
}

void Input::queuePointer(PointerEvent event) {
  // A full queue gives up its oldest event, so the latest ones are kept.
  if (pointer_.size() >= kMaxQueuedPointerEvents)
    pointer_.erase(pointer_.begin());
  pointer_.push_back(event);
}

void Input::tap(Vec2 point) {
  pointerDown(point);
  pointerUp(point);
}

void Input::setMove(Vec2 axes) {
  axes = {finiteOrZero(axes.x), finiteOrZero(axes.y)};
  const float length = glm::length(axes);
  // Limits the length but not the direction: (1, 1) becomes about (0.71, 0.71), while (0.3, 0.4)
  // stays as it is.
  pending_.move = length > 1.0f ? axes / length : axes;
  record({.kind = InputEvent::Kind::Move, .value = pending_.move});
}

void Input::setAimSensitivity(float sensitivity) {
  if (!std::isfinite(sensitivity))
    return;
  aimSensitivity_ = std::clamp(sensitivity, kMinAimSensitivity, kMaxAimSensitivity);
}

void Input::addLook(Vec2 degrees) {
  degrees = {finiteOrZero(degrees.x), finiteOrZero(degrees.y)};
  // Look adds up where move replaces: turns of 2 and 3 degrees before the next latch count as 5.
  pending_.look += degrees;
  record({.kind = InputEvent::Kind::Look, .value = degrees});
}

void Input::setHeld(InputButton button, bool held) {
  if (button == InputButton::Count)
    return;
  const std::size_t i = index(button);
  // A release before any frame saw the press: keep the press for one frame.
  if (!held && pending_.held[i] && !current_.held[i])
    tapped_[i] = true;
  pending_.held[i] = held;
  record({.kind = InputEvent::Kind::Held, .button = button, .held = held});
}

void Input::releaseAll() {
  // A focus lost just before is still told: letting go of the keys is not coming back.
  const bool focusLost = pending_.focusLost;
  pending_ = InputState{};
  pending_.focusLost = focusLost;
  // Otherwise a short press made before the release would still show up at the next latch.
  tapped_.fill(false);
  record({.kind = InputEvent::Kind::ReleaseAll});
}

void Input::loseFocus() {
  pending_.focusLost = true;
  record({.kind = InputEvent::Kind::FocusLost});
}

void Input::wantPointerCaptured() {
  // The wish lasts only for the frame it is made in, so it has to be repeated each frame.
  captureFrame_ = engine_.time().frameCount();
}

bool Input::pointerCaptureWanted() const {
  return captureFrame_ == engine_.time().frameCount();
}

Vec2 Input::aimedFrom(Vec2 look) const {
  Vec2 turn = look * aimSensitivity_;
  if (invertLook_)
    turn.y = -turn.y;
  return turn;
}

Vec2 Input::lookFor(Vec2 turn) const {
  // Undoes aimedFrom(): with a sensitivity of 2 and inverted look, a turn of (4, 2) needs a look
  // of (2, -1), which aimedFrom() turns back into (4, 2).
  if (invertLook_)
    turn.y = -turn.y;
  return turn / aimSensitivity_;
}

const InputState& Input::latched() {
  const std::uint64_t frame = engine_.time().frameCount();
  if (frame == latchedFrame_)
    return current_;
  latchedFrame_ = frame;
  // Must be saved before current_ is overwritten, or the two would be equal and no press or
  // release would be seen.
  previous_ = current_;
  current_ = pending_;
  for (std::size_t i = 0; i < tapped_.size(); ++i) {
    // A press and release that both fall between frames 10 and 11 read as held in 11 and not held
    // in 12, so pressed() and then released() each report it.
    if (tapped_[i])
      current_.held[i] = true;
    tapped_[i] = false;
  }
  // Turns and focus losses are told once, while the move axes and held buttons carry on until
  // something changes them.
  pending_.look = Vec2{0.0f};
  pending_.focusLost = false;
  return current_;
}

bool Input::pressed(InputButton button) {
  if (button == InputButton::Count)
    return false;
  // Latching has to come before previous_ is read, because it may replace it.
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
