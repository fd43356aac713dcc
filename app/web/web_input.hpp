#pragma once
// The browser's controls as the game's input (platform::Input and its pointer queue), the same
// way the desktop's event translation writes them, so a phone in the browser plays exactly as the
// desktop's touch mode does:
//
// - Touch: a finger that lands on a widget presses it; otherwise the left half of the canvas is
//   the move stick (from where the finger landed, 120 px for full travel) and the right half
//   looks.
// - Mouse and keyboard: a drag looks, a click off the widgets fires; WASD or the arrows move,
//   Space jumps, R reloads, Escape is the back key, P pauses (by the key's place, `code`, so
//   any keyboard layout plays alike).
// - Game pads (the browser's standard mapping): left stick moves, right stick looks, either
//   trigger fires, A jumps, X reloads, B is the back key, Start pauses; the D-pad steers a
//   cursor over the widgets and A presses what the cursor is on.
// A press that lands on a widget never also fires or jumps; one pointer operates the widgets at
// a time. Points are in the canvas's drawing-buffer pixels, y down. Nothing here knows the
// browser: app/web/web_events.cpp feeds it from emscripten's html5 events.

#include <array>
#include <optional>
#include <string_view>

#include "app/render/canvas_mapping.hpp"
#include "platform/engine/math.hpp"

namespace platform {
class Engine;
class Input;
}  // namespace platform

namespace app {

// A pad as the browser samples it, in the standard mapping.
struct PadSample {
  static constexpr int kButtons = 17;
  // Left x, left y, right x, right y; y down, -1 to 1.
  std::array<double, 4> axes{};
  std::array<bool, kButtons> buttons{};
  // The triggers' travel, 0 to 1.
  double leftTrigger = 0.0;
  double rightTrigger = 0.0;
};

class WebInput {
 public:
  // Degrees of look per pixel of finger or mouse travel at aim sensitivity 1, as on the desktop.
  static constexpr float kDegreesPerPixel = 0.15f;
  static constexpr float kStickDegreesPerSecond = 180.0f;
  static constexpr float kCursorSpeed = 900.0f;
  static constexpr float kTouchStickRadius = 120.0f;

  explicit WebInput(platform::Engine& engine);

  void setMapping(const CanvasMapping& mapping) { mapping_ = mapping; }
  const CanvasMapping& mapping() const { return mapping_; }
  // Off while someone else plays (the autopilot): the person's controls write nothing.
  void setLive(bool live) { live_ = live; }

  void fingerDown(long finger, platform::Vec2 px);
  void fingerMove(long finger, platform::Vec2 px);
  void fingerUp(long finger, platform::Vec2 px);
  // The left button only; `movement` is the pointer's travel since its last event, in pixels.
  void mouseDown(platform::Vec2 px);
  void mouseMove(platform::Vec2 movement, bool leftHeld);
  void mouseUp(platform::Vec2 px);
  // `code` is the key's place on the keyboard ("KeyW", "ArrowUp", "Space"). Key repeats are the
  // caller's to drop.
  void key(std::string_view code, bool down);
  // The pads connected now, sampled once a frame; none when there are none.
  void pads(const PadSample* pads, int count);
  // After the frame's events: sticks and held keys become this frame's move and look.
  void endEvents(double frameSeconds);
  // Everything let go and forgotten (the page hidden, the focus lost): no key or finger stays
  // held while the player is away.
  void releaseAll();

  // The pad cursor in canvas units, once the D-pad has moved it.
  std::optional<platform::Vec2> padCursor() const {
    return cursorShown_ ? std::optional(cursor_) : std::nullopt;
  }

 private:
  enum class Source { None, Mouse, Finger, Pad };
  bool uiDown(platform::Vec2 canvas, Source source, long finger);
  void uiUp(platform::Vec2 canvas);
  void padButton(int button, bool down);

  platform::Engine& engine_;
  platform::Input& input_;
  CanvasMapping mapping_{{1920.0f, 1080.0f}, 1920, 1080};
  bool live_ = true;

  bool up_ = false, down_ = false, left_ = false, right_ = false;
  Source uiSource_ = Source::None;
  long uiFinger_ = 0;
  std::optional<long> stickFinger_;
  platform::Vec2 stickOrigin_{0.0f};
  platform::Vec2 stickAt_{0.0f};
  std::optional<long> lookFinger_;
  platform::Vec2 lookAt_{0.0f};

  bool mouseFire_ = false;
  bool padFire_ = false;
  bool hasPads_ = false;
  PadSample pad_;
  std::array<bool, PadSample::kButtons> padHeld_{};
  platform::Vec2 cursor_{960.0f, 540.0f};
  bool cursorShown_ = false;
};

}  // namespace app
