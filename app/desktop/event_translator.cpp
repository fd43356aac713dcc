#include "app/desktop/event_translator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/control_button.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

using platform::InputButton;
using platform::Vec2;

namespace {
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPressed = 0.5f;
// Far off every widget: a pointer let go here clicks nothing.
constexpr Vec2 kNowhere{-1.0e6f, -1.0e6f};

// Values outside the zone pass unscaled: 0.19 gives 0, while 0.25 stays 0.25.
float deadZone(float v) {
  return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

std::uint8_t bit(auto source) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(source));
}

}  // namespace

EventTranslator::EventTranslator(platform::Engine& engine)
    : engine_(engine), input_(engine.system<platform::Input>()), touch_(engine) {}

EventTranslator::~EventTranslator() {
  if (captured_)
    SDL_SetRelativeMouseMode(SDL_FALSE);
  for (SDL_GameController* pad : pads_)
    SDL_GameControllerClose(pad);
}

void EventTranslator::setLive(bool live) {
  if (live_ && !live)
    forgetEverything();
  live_ = live;
}

void EventTranslator::hold(Source source, InputButton button, bool on) {
  const auto i = static_cast<std::size_t>(button);
  if (i >= kButtons)
    return;
  const bool before = holders_[i] != 0;
  holders_[i] = on ? (holders_[i] | bit(source)) : (holders_[i] & ~bit(source));
  const bool after = holders_[i] != 0;
  if (before != after)
    input_.setHeld(button, after);
}

void EventTranslator::syncTouchHolds() {
  for (std::size_t i = 0; i < kButtons; ++i) {
    const auto button = static_cast<InputButton>(i);
    hold(Source::Touch, button, touch_.holds(button));
  }
}

// Everything the person held is let go at once, without pressing anything: the focus went, or
// someone else took over.
void EventTranslator::forgetEverything() {
  touch_.cancel();
  if (uiSource_)
    input_.pointerUp(kNowhere);
  uiSource_.reset();
  leftHolds_.reset();
  rightHolds_.reset();
  up_ = down_ = left_ = right_ = false;
  altHeld_ = false;
  std::fill(std::begin(dpad_), std::end(dpad_), false);
  holders_.fill(0);
  padLook_.reset();
  input_.releaseAll();
}

bool EventTranslator::uiDown(Vec2 canvas, Source source) {
  if (uiSource_ || touch_.operatesWidgets())
    return false;  // one pointer operates the widgets at a time
  auto& ui = engine_.system<platform::UiSystem>();
  // The widgets take a press on an open dropdown's list as on any widget (and close the lists a
  // press elsewhere on them misses); a press beside every widget, which fires and never reaches
  // them, closes the lists here.
  const platform::UiHit hit = ui.hitTest(canvas);
  if (!hit.object) {
    ui.closeOpenLists();
    return false;
  }
  // The widgets take the press inside the next frame, like every other source's.
  input_.pointerDown(canvas);
  uiSource_ = source;
  return true;
}

void EventTranslator::uiUp(Vec2 canvas) {
  uiSource_.reset();
  input_.pointerUp(canvas);
}

Vec2 EventTranslator::fingerCanvas(const SDL_TouchFingerEvent& e) const {
  return mapping_.toCanvas({e.x * static_cast<float>(mapping_.windowWidth()),
                            e.y * static_cast<float>(mapping_.windowHeight())});
}

void EventTranslator::key(SDL_Keycode code, bool down) {
  switch (code) {
    case SDLK_w:
    case SDLK_UP:
      up_ = down;
      break;
    case SDLK_s:
    case SDLK_DOWN:
      down_ = down;
      break;
    case SDLK_a:
    case SDLK_LEFT:
      left_ = down;
      break;
    case SDLK_d:
    case SDLK_RIGHT:
      right_ = down;
      break;
    case SDLK_SPACE:
      hold(Source::Keys, InputButton::Jump, down);
      break;
    case SDLK_r:
      hold(Source::Keys, InputButton::Reload, down);
      break;
    case SDLK_p:
      hold(Source::Keys, InputButton::Pause, down);
      break;
    case SDLK_ESCAPE:
      hold(Source::Keys, InputButton::Back, down);
      break;
    case SDLK_LALT:
    case SDLK_RALT:
      altHeld_ = down;
      break;
    default:
      break;
  }
}

void EventTranslator::mouseButton(const SDL_MouseButtonEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID)
    return;  // the fingers' own events say it better
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  const Vec2 canvas = mapping_.toCanvas({static_cast<float>(e.x), static_cast<float>(e.y)});
  auto& ui = engine_.system<platform::UiSystem>();
  if (e.button == SDL_BUTTON_RIGHT) {
    if (down && !rightHolds_ && (captured_ || !ui.hitTest(canvas).object)) {
      rightHolds_ = InputButton::Aim;
      hold(Source::Mouse, InputButton::Aim, true);
    } else if (!down && rightHolds_) {
      hold(Source::Mouse, *rightHolds_, false);
      rightHolds_.reset();
    }
    return;
  }
  if (e.button != SDL_BUTTON_LEFT)
    return;
  if (!down) {
    if (uiSource_ == Source::Mouse)
      uiUp(canvas);
    if (leftHolds_) {
      hold(Source::Mouse, *leftHolds_, false);
      leftHolds_.reset();
    }
    return;
  }
  if (leftHolds_)
    return;
  if (captured_) {
    // The pointer is hidden and steers the view: a click is a shot, wherever it is.
    leftHolds_ = InputButton::Fire;
    hold(Source::Mouse, InputButton::Fire, true);
    return;
  }
  // A click in the window takes the pointer back for the game that wants it; one beside the
  // widgets does only that, so coming back to the window never fires a shot.
  const bool takesPointerBack = letGo_ && input_.pointerCaptureWanted();
  letGo_ = false;
  if (platform::ControlButton* control = platform::controlButtonAt(ui, canvas)) {
    leftHolds_ = control->control;
    hold(Source::Mouse, control->control, true);
    return;
  }
  if (uiDown(canvas, Source::Mouse) || takesPointerBack)
    return;
  leftHolds_ = InputButton::Fire;
  hold(Source::Mouse, InputButton::Fire, true);
}

void EventTranslator::padButton(Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      if (down && uiDown(cursor_, Source::Pad))
        break;
      if (!down && uiSource_ == Source::Pad) {
        uiUp(cursor_);
        break;
      }
      hold(Source::Pad, InputButton::Jump, down);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      hold(Source::Pad, InputButton::Back, down);
      break;
    case SDL_CONTROLLER_BUTTON_X:
      hold(Source::Pad, InputButton::Reload, down);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      hold(Source::Pad, InputButton::Pause, down);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      dpad_[button - SDL_CONTROLLER_BUTTON_DPAD_UP] = down;
      cursorShown_ = true;
      break;
    default:
      break;
  }
}

void EventTranslator::windowEvent(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // The keys held now never come up here: let go of everything, and tell the game, which
    // pauses a mission. The capture waits for a click once the player is back.
    forgetEverything();
    input_.loseFocus();
    focused_ = false;
    letGo_ = true;
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = true;
  } else if (e.event == SDL_WINDOWEVENT_LEAVE) {
    hover_.reset();
  }
}

void EventTranslator::openPad(int joystickIndex) {
  if (!SDL_IsGameController(joystickIndex))
    return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex))
    pads_.push_back(pad);
}

// The pad pushed furthest wins with its sign kept: -0.8 on one and 0.5 on another gives -0.8.
// SDL's range reaches -32768, which divides to just below -1, hence the clamp.
float EventTranslator::axis(SDL_GameControllerAxis a) const {
  float strongest = 0.0f;
  for (SDL_GameController* pad : pads_) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
    if (std::abs(v) > std::abs(strongest))
      strongest = v;
  }
  return std::clamp(strongest, -1.0f, 1.0f);
}

bool EventTranslator::handle(const SDL_Event& e) {
  if (e.type == SDL_QUIT)
    return false;
  if (!live_)
    return true;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      windowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat)
        key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // Only a captured pointer turns the view: a pointer that shows is for the widgets.
      if (e.motion.which != SDL_TOUCH_MOUSEID && captured_)
        input_.addLook(Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) *
                       kMouseDegreesPerPixel);
      if (e.motion.which == SDL_TOUCH_MOUSEID)
        hover_.reset();
      else
        hover_ =
            mapping_.toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(e.button);
      break;
    case SDL_FINGERDOWN:
      touch_.fingerDown(e.tfinger.fingerId, fingerCanvas(e.tfinger), !uiSource_);
      syncTouchHolds();
      break;
    case SDL_FINGERMOTION:
      touch_.fingerMove(e.tfinger.fingerId, fingerCanvas(e.tfinger));
      break;
    case SDL_FINGERUP:
      touch_.fingerUp(e.tfinger.fingerId, fingerCanvas(e.tfinger));
      syncTouchHolds();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      openPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&e](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which)
          return false;
        SDL_GameControllerClose(pad);
        return true;
      });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
  return true;
}

void EventTranslator::endEvents(double frameSeconds) {
  if (!live_)
    return;
  const auto dt = static_cast<float>(std::clamp(frameSeconds, 0.0, 0.1));
  Vec2 move{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
            (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
  if (!pads_.empty()) {
    move +=
        Vec2(deadZone(axis(SDL_CONTROLLER_AXIS_LEFTX)), -deadZone(axis(SDL_CONTROLLER_AXIS_LEFTY)));
    input_.addLook(
        padLook_.update({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)}, dt));
    hold(Source::Pad, InputButton::Fire, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed);
    hold(Source::Pad, InputButton::Aim, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed);
  }
  move += touch_.move();
  input_.setMove(move);
  const Vec2 steer{(dpad_[3] ? 1.0f : 0.0f) - (dpad_[2] ? 1.0f : 0.0f),
                   (dpad_[0] ? 1.0f : 0.0f) - (dpad_[1] ? 1.0f : 0.0f)};
  cursor_ = glm::clamp(cursor_ + steer * kCursorSpeed * dt, Vec2(0.0f), Vec2(1920.0f, 1080.0f));
}

bool EventTranslator::capturing() const {
  return live_ && focused_ && !letGo_ && !altHeld_ && input_.pointerCaptureWanted();
}

void EventTranslator::updateCapture() {
  const bool want = capturing();
  if (want == captured_)
    return;
  captured_ = want;
  // Where the window system cannot capture, the motion still comes with its deltas: the view
  // still turns, with the pointer shown.
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

}  // namespace app
