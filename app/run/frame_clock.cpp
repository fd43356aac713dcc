#include "app/run/frame_clock.hpp"

#include <algorithm>
#include <thread>

#include "platform/engine/frame_pacer.hpp"

namespace app {

namespace {
// Even the quickest frame moves time on a little: nothing may run a frame of no time at all.
constexpr double kShortestFrame = 1e-4;
}  // namespace

double FrameClock::nextFrameSeconds() {
  if (!pacer_)
    return step_;
  const auto now = Clock::now();
  if (!start_) {
    start_ = now;
    lastFrame_ = now;
    return step_;
  }
  const double took = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return static_cast<float>(std::clamp(took, kShortestFrame, kLongestFrame));
}

void FrameClock::pace() {
  if (!pacer_ || !start_)
    return;
  const double elapsed = std::chrono::duration<double>(Clock::now() - *start_).count();
  const double due = pacer_->frameStartTime(elapsed);
  if (due > elapsed) {
    std::this_thread::sleep_until(
        *start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due)));
  }
}

}  // namespace app
