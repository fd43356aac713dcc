/*
 * Turns fingers, mouse, keys and pads into the game's look, move and held buttons. A press is
 * first offered to the widgets through uiDown, and only one they don't take goes on to steer,
 * look, fire or jump. Drags and buttons are written as their events arrive, while held directions
 * and sticks are kept as state until endEvents sums them. Within a frame, events and pads must
 * therefore come before endEvents.
 */
#include "app/web/web_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

using platform::InputButton;
using platform::Vec2;

namespace {

// Travel below this counts as rest. What passes isn't rescaled: 0.19 gives 0, but 0.25 stays 0.25.
constexpr float kStickDeadZone = 0.2f;
constexpr double kTriggerPressed = 0.5;

// The browser's standard pad mapping.
enum PadButton : int {
  kPadA = 0,
  kPadB = 1,
  kPadX = 2,
  kPadStart = 9,
  kPadUp = 12,
  kPadDown = 13,
  kPadLeft = 14,
  kPadRight = 15,
};

float deadZone(double v) {
  const auto f = static_cast<float>(std::clamp(v, -1.0, 1.0));
  return std::abs(f) < kStickDeadZone ? 0.0f : f;
}

}  // namespace

WebInput::WebInput(platform::Engine& engine)
    : engine_(engine), input_(engine.system<platform::Input>()) {}

// True when a widget took the press, which then blocks other pointers from the widgets until uiUp
// ends it. The point is in canvas units, not pixels.
bool WebInput::uiDown(Vec2 canvas, Source source, long finger) {
  if (uiSource_ != Source::None)
    return false;  // one pointer operates the widgets at a time
  auto& ui = engine_.system<platform::UiSystem>();
  // A press beside every widget becomes a look drag and never reaches them, so the open
  // dropdown lists it would have closed are closed here.
  const platform::UiHit hit = ui.hitTest(canvas);
  if (!hit.object) {
    ui.closeOpenLists();
    return false;
  }
  input_.pointerDown(canvas);
  uiSource_ = source;
  uiFinger_ = finger;
  return true;
}

void WebInput::uiUp(Vec2 canvas) {
  uiSource_ = Source::None;
  input_.pointerUp(canvas);
}

// The first finger on each half keeps its role until it lifts, and another on that half does
// nothing. With a buffer 1920 pixels wide, x 959 starts the stick and 960 the look.
void WebInput::fingerDown(long finger, Vec2 px) {
  if (!live_ || uiDown(mapping_.toCanvas(px), Source::Finger, finger))
    return;
  if (px.x < static_cast<float>(mapping_.windowWidth()) / 2.0f) {
    if (!stickFinger_) {
      stickFinger_ = finger;
      stickOrigin_ = stickAt_ = px;
    }
  } else if (!lookFinger_) {
    lookFinger_ = finger;
    lookAt_ = px;
  }
}

void WebInput::fingerMove(long finger, Vec2 px) {
  if (!live_)
    return;
  if (stickFinger_ == finger)
    stickAt_ = px;
  if (lookFinger_ == finger) {
    const Vec2 d = px - lookAt_;
    lookAt_ = px;
    // Pixel y grows downwards and look y upwards, so a drag of 10 pixels up adds +1.5 degrees.
    input_.addLook(Vec2(d.x, -d.y) * kDegreesPerPixel);
  }
}

void WebInput::fingerUp(long finger, Vec2 px) {
  if (!live_)
    return;
  // The id must match too, since another finger may lift while this one still presses the widget.
  if (uiSource_ == Source::Finger && uiFinger_ == finger)
    uiUp(mapping_.toCanvas(px));
  if (stickFinger_ == finger)
    stickFinger_.reset();
  if (lookFinger_ == finger)
    lookFinger_.reset();
}

void WebInput::mouseDown(Vec2 px) {
  if (!live_ || uiDown(mapping_.toCanvas(px), Source::Mouse, 0))
    return;
  mouseFire_ = true;
  input_.setHeld(InputButton::Fire, true);
}

void WebInput::mouseMove(Vec2 movement, bool leftHeld) {
  if (!live_ || !leftHeld || uiSource_ == Source::Mouse)
    return;
  input_.addLook(Vec2(movement.x, -movement.y) * kDegreesPerPixel);
}

void WebInput::mouseUp(Vec2 px) {
  if (!live_)
    return;
  if (uiSource_ == Source::Mouse) {
    uiUp(mapping_.toCanvas(px));
  } else if (mouseFire_) {
    mouseFire_ = false;
    // A pad trigger still pulled keeps Fire held after the mouse lets go.
    input_.setHeld(InputButton::Fire, padFire_);
  }
}

void WebInput::key(std::string_view code, bool down) {
  if (!live_)
    return;
  if (code == "KeyW" || code == "ArrowUp")
    up_ = down;
  else if (code == "KeyS" || code == "ArrowDown")
    down_ = down;
  else if (code == "KeyA" || code == "ArrowLeft")
    left_ = down;
  else if (code == "KeyD" || code == "ArrowRight")
    right_ = down;
  else if (code == "Space")
    input_.setHeld(InputButton::Jump, down);
  else if (code == "KeyR")
    input_.setHeld(InputButton::Reload, down);
  else if (code == "KeyP")
    input_.setHeld(InputButton::Pause, down);
  else if (code == "Escape")
    input_.setHeld(InputButton::Back, down);
}

void WebInput::padButton(int button, bool down) {
  switch (button) {
    case kPadA:
      // Leaving here keeps a press that a widget took from also jumping; its release, below, goes
      // to the widget as well.
      if (down && uiDown(cursor_, Source::Pad, 0))
        break;
      if (!down && uiSource_ == Source::Pad) {
        uiUp(cursor_);
        break;
      }
      input_.setHeld(InputButton::Jump, down);
      break;
    case kPadB:
      input_.setHeld(InputButton::Back, down);
      break;
    case kPadX:
      input_.setHeld(InputButton::Reload, down);
      break;
    case kPadStart:
      input_.setHeld(InputButton::Pause, down);
      break;
    case kPadUp:
    case kPadDown:
    case kPadLeft:
    case kPadRight:
      // This only reveals the cursor; endEvents moves it for as long as padHeld_ has the direction
      // down.
      cursorShown_ = true;
      break;
    default:
      break;
  }
}

void WebInput::pads(const PadSample* pads, int count) {
  if (!live_)
    return;
  // Every pad plays: the strongest stick wins, a button is down when it is down on any.
  PadSample merged;
  for (int i = 0; i < count; ++i) {
    const PadSample& p = pads[i];
    for (std::size_t a = 0; a < merged.axes.size(); ++a) {
      // Strength is compared without its sign: of 0.3 and -0.8, -0.8 is kept.
      if (std::abs(p.axes[a]) > std::abs(merged.axes[a]))
        merged.axes[a] = p.axes[a];
    }
    for (std::size_t b = 0; b < merged.buttons.size(); ++b)
      merged.buttons[b] = merged.buttons[b] || p.buttons[b];
    merged.leftTrigger = std::max(merged.leftTrigger, p.leftTrigger);
    merged.rightTrigger = std::max(merged.rightTrigger, p.rightTrigger);
  }
  for (std::size_t b = 0; b < merged.buttons.size(); ++b) {
    // Only changes are passed on, so a held button presses once. With a count of 0 the merged pad
    // is at rest, which releases the buttons an unplugged pad held.
    if (merged.buttons[b] != padHeld_[b]) {
      padHeld_[b] = merged.buttons[b];
      padButton(static_cast<int>(b), merged.buttons[b]);
    }
  }
  pad_ = merged;
  hasPads_ = count > 0;
}

void WebInput::endEvents(double frameSeconds) {
  if (!live_)
    return;
  // A stall counts as 0.1 s at most: after a 0.5 s frame a full stick turns 18 degrees, not 90.
  const auto dt = static_cast<float>(std::clamp(frameSeconds, 0.0, 0.1));
  Vec2 move{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
            (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
  if (hasPads_) {
    move += Vec2(deadZone(pad_.axes[0]), -deadZone(pad_.axes[1]));
    const Vec2 look{deadZone(pad_.axes[2]), -deadZone(pad_.axes[3])};
    input_.addLook(look * kStickDegreesPerSecond * dt);
    padFire_ = std::max(pad_.leftTrigger, pad_.rightTrigger) > kTriggerPressed;
    input_.setHeld(InputButton::Fire, padFire_ || mouseFire_);
  }
  if (stickFinger_) {
    const Vec2 d = (stickAt_ - stickOrigin_) / kTouchStickRadius;
    move += Vec2(d.x, -d.y);
  }
  input_.setMove(move);
  const Vec2 steer{(padHeld_[kPadRight] ? 1.0f : 0.0f) - (padHeld_[kPadLeft] ? 1.0f : 0.0f),
                   (padHeld_[kPadUp] ? 1.0f : 0.0f) - (padHeld_[kPadDown] ? 1.0f : 0.0f)};
  // At 60 frames a second the cursor goes 15 units a frame, and it stops at the canvas's edges.
  cursor_ = glm::clamp(cursor_ + steer * kCursorSpeed * dt, Vec2(0.0f), Vec2(1920.0f, 1080.0f));
}

void WebInput::releaseAll() {
  // A finger's or the mouse's press ends at a point outside the canvas, the pad's where its cursor
  // is.
  if (uiSource_ != Source::None)
    uiUp(uiSource_ == Source::Pad ? cursor_ : Vec2(-1.0f, -1.0f));
  up_ = down_ = left_ = right_ = false;
  stickFinger_.reset();
  lookFinger_.reset();
  mouseFire_ = padFire_ = false;
  // A pad button still down at the next sample then counts as a new press.
  padHeld_ = {};
  input_.releaseAll();
}

}  // namespace app
