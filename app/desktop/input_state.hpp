#pragma once
// The player's input as the desktop front end gathers it: held move and look, the held
// buttons with their pressed edges, and whether the pointer is over the widgets. It stands in
// for the engine's shared input state, which every front end, the driver and the autopilot are
// to fill; the event translation writes only through this type, so moving over is one file.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/math.hpp"

namespace app {

enum class InputAction : std::uint8_t { Fire, Jump, Reload, Back, Pause, kCount };

class InputState {
 public:
  // Each from -1 to 1 along x (right) and y (forward); longer vectors are cut to length 1.
  platform::Vec2 move() const { return move_; }
  void setMove(platform::Vec2 move);
  // Look this frame, in degrees of yaw (x) and pitch (y, up), summed over the frame's events.
  platform::Vec2 look() const { return look_; }
  void addLook(platform::Vec2 degrees) { look_ += degrees; }

  bool held(InputAction a) const { return held_[index(a)]; }
  // Went down this frame (since the last beginFrame).
  bool pressed(InputAction a) const { return pressed_[index(a)]; }
  void setHeld(InputAction a, bool on);

  // Clears the edges and the look of the frame before.
  void beginFrame();

 private:
  static std::size_t index(InputAction a) { return static_cast<std::size_t>(a); }
  static constexpr std::size_t kActions = static_cast<std::size_t>(InputAction::kCount);

  platform::Vec2 move_{0.0f};
  platform::Vec2 look_{0.0f};
  std::array<bool, kActions> held_{};
  std::array<bool, kActions> pressed_{};
};

}  // namespace app
