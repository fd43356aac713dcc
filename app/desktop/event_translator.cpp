#include "app/desktop/event_translator.hpp"

#include <algorithm>
#include <cmath>

#include "app/render/dropdown_list.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

using platform::Vec2;

namespace {
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPressed = 0.5f;

float deadZone(float v) {
  return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

// Open dropdowns of active objects, each with its rect.
std::vector<std::pair<platform::Dropdown*, platform::Rect>> openDropdowns(platform::Engine& e) {
  std::vector<std::pair<platform::Dropdown*, platform::Rect>> out;
  for (platform::Dropdown* d : e.findComponents<platform::Dropdown>()) {
    if (d->expanded())
      out.emplace_back(d, d->rect());
  }
  return out;
}
}  // namespace

EventTranslator::EventTranslator(platform::Engine& engine)
    : engine_(engine), input_(engine.system<platform::Input>()) {}

EventTranslator::~EventTranslator() {
  for (SDL_GameController* pad : pads_)
    SDL_GameControllerClose(pad);
}

bool EventTranslator::uiDown(Vec2 canvas, Source source, SDL_FingerID finger) {
  if (uiSource_ != Source::None)
    return false;  // one pointer operates the widgets at a time
  auto& ui = engine_.system<platform::UiSystem>();
  for (auto& [dropdown, rect] : openDropdowns(engine_)) {
    if (auto row = dropdownRowAt(*dropdown, rect, canvas)) {
      dropdownRow_ = row;
      uiSource_ = source;
      uiFinger_ = finger;
      return true;
    }
  }
  const platform::UiHit hit = ui.hitTest(canvas);
  // A press anywhere else closes the open lists, as a tap beside a menu does on a phone.
  for (auto& [dropdown, rect] : openDropdowns(engine_)) {
    if (hit.selectable != dropdown)
      dropdown->setExpanded(false);
  }
  if (!hit.object)
    return false;
  // The widgets take the press inside the next frame, like every other source's.
  input_.pointerDown(canvas);
  uiSource_ = source;
  uiFinger_ = finger;
  return true;
}

void EventTranslator::uiUp(Vec2 canvas) {
  uiSource_ = Source::None;
  if (dropdownRow_) {
    const int row = *dropdownRow_;
    dropdownRow_.reset();
    for (auto& [dropdown, rect] : openDropdowns(engine_)) {
      if (dropdownRowAt(*dropdown, rect, canvas) == row) {
        dropdown->select(row);
        return;
      }
    }
    return;
  }
  input_.pointerUp(canvas);
}

Vec2 EventTranslator::fingerPixels(const SDL_TouchFingerEvent& e) const {
  return {e.x * static_cast<float>(mapping_.windowWidth()),
          e.y * static_cast<float>(mapping_.windowHeight())};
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
      input_.setHeld(platform::InputButton::Jump, down);
      break;
    case SDLK_r:
      input_.setHeld(platform::InputButton::Reload, down);
      break;
    case SDLK_p:
      input_.setHeld(platform::InputButton::Pause, down);
      break;
    case SDLK_ESCAPE:
      input_.setHeld(platform::InputButton::Back, down);
      break;
    default:
      break;
  }
}

void EventTranslator::padButton(Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      if (down && uiDown(cursor_, Source::Pad, 0))
        break;
      if (!down && uiSource_ == Source::Pad) {
        uiUp(cursor_);
        break;
      }
      input_.setHeld(platform::InputButton::Jump, down);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      input_.setHeld(platform::InputButton::Back, down);
      break;
    case SDL_CONTROLLER_BUTTON_X:
      input_.setHeld(platform::InputButton::Reload, down);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      input_.setHeld(platform::InputButton::Pause, down);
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

void EventTranslator::openPad(int joystickIndex) {
  if (!SDL_IsGameController(joystickIndex))
    return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex))
    pads_.push_back(pad);
}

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
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat)
        key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID)
        break;
      if (uiSource_ != Source::Mouse &&
          (e.motion.state & SDL_BUTTON_LMASK || SDL_GetRelativeMouseMode()))
        input_.addLook(Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) *
                       kMouseDegreesPerPixel * aimSensitivity_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        break;
      const Vec2 canvas =
          mapping_.toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (!uiDown(canvas, Source::Mouse, 0)) {
          mouseFire_ = true;
          input_.setHeld(platform::InputButton::Fire, true);
        }
      } else if (uiSource_ == Source::Mouse) {
        uiUp(canvas);
      } else if (mouseFire_) {
        mouseFire_ = false;
        input_.setHeld(platform::InputButton::Fire, padFire_);
      }
      break;
    }
    case SDL_FINGERDOWN: {
      const Vec2 px = fingerPixels(e.tfinger);
      if (uiDown(mapping_.toCanvas(px), Source::Finger, e.tfinger.fingerId))
        break;
      if (px.x < static_cast<float>(mapping_.windowWidth()) / 2.0f) {
        if (!stickFinger_) {
          stickFinger_ = e.tfinger.fingerId;
          stickOrigin_ = stickAt_ = px;
        }
      } else if (!lookFinger_) {
        lookFinger_ = e.tfinger.fingerId;
      }
      break;
    }
    case SDL_FINGERMOTION: {
      const Vec2 px = fingerPixels(e.tfinger);
      if (stickFinger_ == e.tfinger.fingerId)
        stickAt_ = px;
      if (lookFinger_ == e.tfinger.fingerId) {
        const Vec2 d{e.tfinger.dx * static_cast<float>(mapping_.windowWidth()),
                     -e.tfinger.dy * static_cast<float>(mapping_.windowHeight())};
        input_.addLook(d * kMouseDegreesPerPixel * aimSensitivity_);
      }
      break;
    }
    case SDL_FINGERUP: {
      const Vec2 px = fingerPixels(e.tfinger);
      if (uiSource_ == Source::Finger && uiFinger_ == e.tfinger.fingerId)
        uiUp(mapping_.toCanvas(px));
      if (stickFinger_ == e.tfinger.fingerId)
        stickFinger_.reset();
      if (lookFinger_ == e.tfinger.fingerId)
        lookFinger_.reset();
      break;
    }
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
  const auto dt = static_cast<float>(std::clamp(frameSeconds, 0.0, 0.1));
  Vec2 move{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
            (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
  if (!pads_.empty()) {
    move +=
        Vec2(deadZone(axis(SDL_CONTROLLER_AXIS_LEFTX)), -deadZone(axis(SDL_CONTROLLER_AXIS_LEFTY)));
    const Vec2 look{deadZone(axis(SDL_CONTROLLER_AXIS_RIGHTX)),
                    -deadZone(axis(SDL_CONTROLLER_AXIS_RIGHTY))};
    input_.addLook(look * kStickDegreesPerSecond * aimSensitivity_ * dt);
    padFire_ = std::max(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) > kTriggerPressed;
    input_.setHeld(platform::InputButton::Fire, padFire_ || mouseFire_);
  }
  if (stickFinger_) {
    const Vec2 d = (stickAt_ - stickOrigin_) / kTouchStickRadius;
    move += Vec2(d.x, -d.y);
  }
  input_.setMove(move);
  const Vec2 steer{(dpad_[3] ? 1.0f : 0.0f) - (dpad_[2] ? 1.0f : 0.0f),
                   (dpad_[0] ? 1.0f : 0.0f) - (dpad_[1] ? 1.0f : 0.0f)};
  cursor_ = glm::clamp(cursor_ + steer * kCursorSpeed * dt, Vec2(0.0f), Vec2(1920.0f, 1080.0f));
}

}  // namespace app
