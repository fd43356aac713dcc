#pragma once
// The player's controls as the game reads them: a move stick, a look delta, and held buttons
// with their press and release edges. Every source writes here the same way (the desktop front
// end from keys, mouse, touch and gamepad; the automation driver and the autopilot from their
// requests; tests directly), so gameplay code never knows who is playing.
//
// Sources write whenever they like; the game reads a state latched once per frame, at the frame's
// start (or at the first read, for reads before the first frame). So every reader in a frame sees
// the same values, a press that comes and goes between two frames is still seen for one frame, and
// the look delta written between two frames is consumed by exactly one of them.
//
// A little flows the other way, from the game to the front ends, and is never recorded: whether
// the player's controls want the mouse captured this frame, and where the touch stick is drawn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

// Aim narrows the view down the gun's sights (a scope on a gun that has one).
enum class InputButton : std::uint8_t { Fire, Jump, Reload, Back, Pause, Aim, Count };

// The name used by logs, recordings and the driver ("fire", "jump", ...).
std::string_view inputButtonName(InputButton button);

// One frame's latched controls: what a recording stores and a replay feeds back.
struct InputState {
  Vec2 move{0.0f};  // x right, y forward; length at most 1
  Vec2 look{0.0f};  // degrees this frame at aim sensitivity 1: x yaw right, y pitch up
  std::array<bool, static_cast<std::size_t>(InputButton::Count)> held{};
  // The player left the window (or the app went to the background) since the last frame.
  bool focusLost = false;

  bool operator==(const InputState&) const = default;
};

// A press of the pointer (finger, mouse) on the widgets, in canvas units.
enum class PointerPhase : std::uint8_t { Down, Up };
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 point{0.0f};
};

// One write of a source, as a recording keeps it.
struct InputEvent {
  enum class Kind : std::uint8_t { Move, Look, Held, ReleaseAll, Pointer, FocusLost };
  Kind kind = Kind::Move;
  Vec2 value{0.0f};  // the stick, the look delta or the pointer's point
  InputButton button = InputButton::Fire;
  bool held = false;
  PointerPhase phase = PointerPhase::Down;

  bool operator==(const InputEvent&) const = default;
};

// The touch stick as the front ends draw it: where the thumb landed and where it is now, in
// canvas units, and how far from the first the stick is pushed all the way.
struct TouchStickView {
  Vec2 origin{0.0f};
  Vec2 at{0.0f};
  float radius = 1.0f;

  bool operator==(const TouchStickView&) const = default;
};

// A write and the frame count when it was made: it took effect in the frame after that one.
struct TimedInputEvent {
  std::uint64_t frame = 0;
  InputEvent event;

  bool operator==(const TimedInputEvent&) const = default;
};

class Input : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kInput;

  explicit Input(Engine& engine) : engine_(engine) {}

  // Latches the frame's state before any component reads it.
  void frameStart() override { (void)latched(); }

  // --- sources ---
  // The stick position; longer vectors are scaled back onto the unit circle, NaN reads as 0.
  void setMove(Vec2 axes);
  // Adds to the look delta of the next latched frame.
  void addLook(Vec2 degrees);
  void setHeld(InputButton button, bool held);
  // Everything released and centred (focus lost, a scene change that must not carry a held key).
  void releaseAll();
  // The player left the window: the next frame reads focusLost() (a mission pauses on it). A
  // source lets go of everything first (releaseAll), since the keys held then never come up.
  void loseFocus();
  // Pointer presses for the widgets; a tap is a down and an up at one point.
  void pointerDown(Vec2 point);
  void pointerUp(Vec2 point);
  void tap(Vec2 point);
  // Any of the writes above, as a recording holds it.
  void apply(const InputEvent& event);

  // --- the widgets ---
  // The pointer events written since the last call, oldest first. The UI takes them inside a
  // frame, where what a pressed button does is safe (a scene load waits for the frame's end).
  std::vector<PointerEvent> takePointerEvents() { return std::exchange(pointer_, {}); }

  // --- recordings ---
  // While on, every write is kept with its frame count; a replay feeds them back through
  // apply() before the frame that follows their count (see InputReplay).
  void setRecording(bool on) { recording_ = on; }
  // The writes kept since the last take (or since recording began).
  const std::vector<TimedInputEvent>& recorded() const { return recorded_; }
  // Hands them over and forgets them, so a run that streams them to a RecordingWriter after
  // each frame keeps no more than one frame's writes in memory.
  std::vector<TimedInputEvent> takeRecorded() { return std::exchange(recorded_, {}); }

  // --- game ---
  Vec2 move() { return latched().move; }
  Vec2 look() { return latched().look; }
  bool held(InputButton button) { return latched().held[index(button)]; }
  // Went down / up between the previous latched frame and this one.
  bool pressed(InputButton button);
  bool released(InputButton button);
  // This frame's whole state (for recordings).
  const InputState& state() { return latched(); }
  bool focusLost() { return latched().focusLost; }

  // --- from the game to the front ends (never recorded) ---
  // Called every frame while the player's controls steer the view (in a mission, not paused, no
  // dialog): a front end with a mouse then captures it, and shows it again the first frame nobody
  // asks. The game says so; the front ends never read game state to find out.
  void wantPointerCaptured();
  // Whether the last frame run asked for it.
  bool pointerCaptureWanted() const;
  // Set by the touch controls while a thumb holds the stick; empty otherwise.
  const std::optional<TouchStickView>& touchStick() const { return touchStick_; }
  void setTouchStick(std::optional<TouchStickView> stick) { touchStick_ = stick; }

  // How far the view turns per degree of look input: the player's setting. Recordings keep the
  // raw look delta, so a replay turns the same whatever the replaying player's setting.
  static constexpr float kDefaultAimSensitivity = 1.0f;
  static constexpr float kMinAimSensitivity = 0.01f;
  static constexpr float kMaxAimSensitivity = 10.0f;
  float aimSensitivity() const { return aimSensitivity_; }
  // Kept within [0.01, 10]; a value that is not a finite number is ignored.
  void setAimSensitivity(float sensitivity);
  // The player's choice to turn the view down for an upward look (as a flight stick does).
  bool invertLook() const { return invertLook_; }
  void setInvertLook(bool on) { invertLook_ = on; }
  // The look delta with the sensitivity and the inversion applied: what the player's view turns
  // by this frame.
  Vec2 aimedLook() { return aimedFrom(look()); }
  // The look input that turns the view by `turn` degrees under the player's settings (the
  // reverse of aimedLook), for a bot that means degrees.
  Vec2 lookFor(Vec2 turn) const;

 private:
  static std::size_t index(InputButton b) { return static_cast<std::size_t>(b); }
  Vec2 aimedFrom(Vec2 look) const;
  const InputState& latched();
  void record(const InputEvent& event);
  void queuePointer(PointerEvent event);

  Engine& engine_;
  InputState pending_;
  InputState current_;
  InputState previous_;
  // Presses that went down and up again before a frame latched them.
  std::array<bool, static_cast<std::size_t>(InputButton::Count)> tapped_{};
  std::vector<PointerEvent> pointer_;
  bool recording_ = false;
  std::vector<TimedInputEvent> recorded_;
  std::uint64_t latchedFrame_ = UINT64_MAX;
  float aimSensitivity_ = kDefaultAimSensitivity;
  bool invertLook_ = false;
  std::uint64_t captureFrame_ = UINT64_MAX;
  std::optional<TouchStickView> touchStick_;
};

}  // namespace platform
