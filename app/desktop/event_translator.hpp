#pragma once
// Turns SDL's events into the engine's input state (platform::Input): the player's controls
// and the widgets' pointer presses. Only the translation from SDL lives here; what a finger does
// is platform::TouchControls', how a stick turns the view platform::StickLook's, so the browser's
// front end shares them.
//
// - Keyboard and mouse: WASD or the arrows move, R reloads, Space jumps, Escape is the back key and
//   P the pause key (a mission pauses on either). While the game wants the pointer captured (the
//   player steers the view in a mission) the mouse is in relative mode: it turns the view, the
//   left button fires and the right one aims, wherever the hidden pointer is. Otherwise the
//   pointer shows and clicks the widgets; a click beside them fires, a right click aims. Losing
//   the window's focus lets go of everything and tells the game (a mission pauses); the capture
//   then waits for a click in the window. Holding Alt shows the pointer for as long as it is held.
// - Touch: platform::TouchControls (control buttons, widgets, the stick on the left, look drags).
// - Game controller: left stick moves, right stick looks (with acceleration), the right trigger
//   fires and the left one aims, A jumps, X reloads, B is the back key, Start pauses. The D-pad
//   steers a cursor over the widgets and A presses what the cursor is on.
// A press that lands on a widget never also fires or jumps. A button held by several sources (the
// mouse and a trigger) stays held until the last lets go.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/render/canvas_mapping.hpp"
#include "platform/engine/math.hpp"
#include "platform/input/input.hpp"
#include "platform/input/stick_look.hpp"
#include "platform/ui/touch_controls.hpp"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class EventTranslator {
 public:
  // Degrees of look per pixel of mouse travel. The player's aim sensitivity is applied once, by
  // the game (platform::Input::aimedLook), never here.
  static constexpr float kMouseDegreesPerPixel = 0.15f;
  // Canvas units per second the pad cursor travels while the D-pad is held.
  static constexpr float kCursorSpeed = 900.0f;

  explicit EventTranslator(platform::Engine& engine);
  ~EventTranslator();
  EventTranslator(const EventTranslator&) = delete;
  EventTranslator& operator=(const EventTranslator&) = delete;

  void setMapping(const CanvasMapping& mapping) { mapping_ = mapping; }
  // Off while someone else plays (a replay, the autopilot): the person's keys, mouse, fingers
  // and pads then write nothing, and only closing the window still counts.
  void setLive(bool live);

  // False when the event asks the game to close.
  bool handle(const SDL_Event& event);
  // After the frame's events: sticks and held keys become this frame's move and look.
  void endEvents(double frameSeconds);

  // Whether the mouse is captured for the coming frame: the game asked for it in the frame it
  // ran last, the window has the focus, the player has not let the pointer go since (a click in
  // the window takes it back) and is not holding Alt.
  bool capturing() const;
  // Called by the session once the frame's events are in: decides the capture and tells SDL.
  void updateCapture();
  // Whether the mouse is captured now, as last decided.
  bool captured() const { return captured_; }

  // Where the shown mouse pointer rests over the window, in canvas units, for the widgets'
  // hover look; nothing while it is captured, has left the window or a finger was last.
  std::optional<platform::Vec2> hoverPoint() const { return captured_ ? std::nullopt : hover_; }

  // The pad cursor in canvas units, once the D-pad has moved it.
  std::optional<platform::Vec2> padCursor() const {
    return cursorShown_ ? std::optional(cursor_) : std::nullopt;
  }

 private:
  enum class Source : std::uint8_t { Keys, Mouse, Pad, Touch };
  static constexpr std::size_t kButtons = static_cast<std::size_t>(platform::InputButton::Count);

  // `source` holds (or lets go of) `button`; the input hears of it when the first source takes it
  // or the last lets go.
  void hold(Source source, platform::InputButton button, bool on);
  void syncTouchHolds();
  void forgetEverything();
  // True when the widgets take the press at `canvas`.
  bool uiDown(platform::Vec2 canvas, Source source);
  void uiUp(platform::Vec2 canvas);
  platform::Vec2 fingerCanvas(const SDL_TouchFingerEvent& e) const;
  void key(SDL_Keycode code, bool down);
  void mouseButton(const SDL_MouseButtonEvent& e);
  void padButton(Uint8 button, bool down);
  void windowEvent(const SDL_WindowEvent& e);
  void openPad(int joystickIndex);
  float axis(SDL_GameControllerAxis a) const;

  platform::Engine& engine_;
  platform::Input& input_;
  platform::TouchControls touch_;
  platform::StickLook padLook_;
  CanvasMapping mapping_{{1920.0f, 1080.0f}, 1920, 1080};
  bool live_ = true;

  std::array<std::uint8_t, kButtons> holders_{};  // a bit per source
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  std::optional<Source> uiSource_;  // the mouse or the pad cursor operating the widgets
  // What each mouse button holds while it is down (the left one: fire or a control button).
  std::optional<platform::InputButton> leftHolds_;
  std::optional<platform::InputButton> rightHolds_;

  bool focused_ = true;
  bool letGo_ = false;  // the focus was lost since the last click in the window
  bool altHeld_ = false;
  bool captured_ = false;
  std::optional<platform::Vec2> hover_;

  std::vector<SDL_GameController*> pads_;
  bool dpad_[4] = {false, false, false, false};  // up, down, left, right
  platform::Vec2 cursor_{960.0f, 540.0f};
  bool cursorShown_ = false;
};

}  // namespace app
