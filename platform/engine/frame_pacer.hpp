#pragma once
// The frame-rate cap of the run and the pacing it asks of a real-time frame loop (the desktop
// window): when the next frame may begin. Fixed-step runs (headless, tests) never wait, so the
// cap changes nothing there but what the loop would do. One per engine:
// engine.system<FramePacer>().

#include "platform/engine/engine.hpp"

namespace platform {

class FramePacer : public EngineSystem {
 public:
  // Frames per second; 0 lets the loop run as fast as the display allows.
  static constexpr int kUnlimited = 0;
  // A cap above this is no cap a display could show; it is taken as this.
  static constexpr int kMaxFrameRate = 1000;
  static constexpr int kDefaultFrameRate = 60;

  explicit FramePacer(Engine& /*engine*/) {}

  int targetFrameRate() const { return targetFrameRate_; }
  // A negative cap counts as unlimited.
  void setTargetFrameRate(int framesPerSecond);
  // The shortest time between two frame starts; 0 when unlimited.
  double minimumFrameSeconds() const;

  // For a loop about to start a frame at real time `now` (seconds): the time at which it should
  // start it. Frames are due on a steady beat from the first one, so short waits do not add up to
  // a slower rate; a loop that fell more than a frame behind starts again from now instead of
  // rushing frames to catch up.
  double frameStartTime(double now);

 private:
  int targetFrameRate_ = kDefaultFrameRate;
  double nextDue_ = 0.0;
  bool started_ = false;
};

}  // namespace platform
