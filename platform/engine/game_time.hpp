#pragma once
// Game time of one run: the time scale, this frame's duration (scaled and unscaled), the game
// time that every wait, scheduled call, tween and physics step runs on, and the frame count.

#include <cstdint>

namespace platform {

class GameTime {
 public:
  // Physics steps at 50 Hz of game time.
  static constexpr double kPhysicsStep = 0.02;

  float scale() const { return scale_; }
  // Negative scales make no sense for a game clock; they are taken as 0.
  void setScale(float s) { scale_ = s > 0.0f ? s : 0.0f; }

  // Duration of the current frame in game time (unscaled duration × scale).
  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  // Game time at the current frame: the sum of every frame's scaled duration so far.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  float fixedDeltaTime() const { return static_cast<float>(kPhysicsStep); }

  // Called by the engine at the top of each frame.
  void beginFrame(double unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta;
    ++frameCount_;
  }

 private:
  float scale_ = 1.0f;
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace platform
