#pragma once
// How long each frame lasts and when the next may start. At the fixed step frames follow each
// other as fast as the machine goes (headless runs, pictures); at real time a frame lasts as
// long as it really took and the next waits for the frame-rate cap (a window a person watches).

#include <chrono>
#include <optional>

namespace platform {
class FramePacer;
}

namespace app {

class FrameClock {
 public:
  // A frame that took longer than this (a stall, a dragged window) counts as this long, so the
  // game does not jump.
  static constexpr double kLongestFrame = 0.25;

  static FrameClock fixedStep(double step) { return FrameClock(step, nullptr); }
  // The first frame lasts `firstStep`; the pacer holds the cap and stays the caller's.
  static FrameClock realTime(double firstStep, platform::FramePacer& pacer) {
    return FrameClock(firstStep, &pacer);
  }

  bool isRealTime() const { return pacer_ != nullptr; }
  // The length of the frame about to run. Real-time lengths are rounded to what a float holds,
  // so a recording keeps them exactly.
  double nextFrameSeconds();
  // After a frame: waits until the next one may start.
  void pace();

 private:
  using Clock = std::chrono::steady_clock;
  FrameClock(double step, platform::FramePacer* pacer) : step_(step), pacer_(pacer) {}

  double step_;
  platform::FramePacer* pacer_;
  std::optional<Clock::time_point> start_;
  Clock::time_point lastFrame_{};
};

}  // namespace app
