#pragma once
// Turns SDL's events into the engine's input state (platform::Input): the player's controls
// and the widgets' pointer presses.
//
// - Keyboard and mouse: WASD or the arrows move, the mouse looks (times the aim sensitivity),
//   the left button fires, R reloads, Space jumps, Escape is the back key, P pauses.
// - Touch: a finger that lands on a widget presses it; otherwise the left half of the screen is
//   the move stick (from where the finger landed) and the right half looks.
// - Game controller: left stick moves, right stick looks, either trigger fires, A jumps, X
//   reloads, B is the back key, Start pauses. The D-pad steers a cursor over the widgets and A
//   presses what the cursor is on.
// A press that lands on a widget never also fires or jumps.

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/render/canvas_mapping.hpp"
#include "platform/engine/math.hpp"

namespace platform {
class Engine;
class Input;
}  // namespace platform

namespace app {

class EventTranslator {
 public:
  // Degrees of look per pixel of mouse travel at aim sensitivity 1.
  static constexpr float kMouseDegreesPerPixel = 0.15f;
  // Degrees per second at full stick.
  static constexpr float kStickDegreesPerSecond = 180.0f;
  // Canvas units per second the pad cursor travels while the D-pad is held.
  static constexpr float kCursorSpeed = 900.0f;
  // Pixels of finger travel that push the touch stick all the way.
  static constexpr float kTouchStickRadius = 120.0f;

  explicit EventTranslator(platform::Engine& engine);
  ~EventTranslator();
  EventTranslator(const EventTranslator&) = delete;
  EventTranslator& operator=(const EventTranslator&) = delete;

  void setMapping(const CanvasMapping& mapping) { mapping_ = mapping; }
  // Off while someone else plays (a replay, the autopilot): the person's keys, mouse, fingers
  // and pads then write nothing, and only closing the window still counts.
  void setLive(bool live) { live_ = live; }
  void setAimSensitivity(float s) { aimSensitivity_ = s > 0.0f ? s : 1.0f; }

  // False when the event asks the game to close.
  bool handle(const SDL_Event& event);
  // After the frame's events: sticks and held keys become this frame's move and look.
  void endEvents(double frameSeconds);

  // The pad cursor in canvas units, once the D-pad has moved it.
  std::optional<platform::Vec2> padCursor() const {
    return cursorShown_ ? std::optional(cursor_) : std::nullopt;
  }

 private:
  enum class Source { None, Mouse, Finger, Pad };

  // True when the widgets take the press at `canvas`.
  bool uiDown(platform::Vec2 canvas, Source source, SDL_FingerID finger);
  void uiUp(platform::Vec2 canvas);
  platform::Vec2 fingerPixels(const SDL_TouchFingerEvent& e) const;
  void key(SDL_Keycode code, bool down);
  void padButton(Uint8 button, bool down);
  void openPad(int joystickIndex);
  float axis(SDL_GameControllerAxis a) const;

  platform::Engine& engine_;
  platform::Input& input_;
  CanvasMapping mapping_{{1920.0f, 1080.0f}, 1920, 1080};
  float aimSensitivity_ = 1.0f;
  bool live_ = true;

  bool up_ = false, down_ = false, left_ = false, right_ = false;
  Source uiSource_ = Source::None;
  SDL_FingerID uiFinger_ = 0;

  std::optional<SDL_FingerID> stickFinger_;
  platform::Vec2 stickOrigin_{0.0f};
  platform::Vec2 stickAt_{0.0f};
  std::optional<SDL_FingerID> lookFinger_;

  std::vector<SDL_GameController*> pads_;
  bool dpad_[4] = {false, false, false, false};  // up, down, left, right
  platform::Vec2 cursor_{960.0f, 540.0f};
  bool cursorShown_ = false;
  bool mouseFire_ = false;
  bool padFire_ = false;
};

}  // namespace app
