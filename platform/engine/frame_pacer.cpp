/*
 * Spaces frame starts by keeping one due time that moves on by a fixed gap with each call.
 */
#include "platform/engine/frame_pacer.hpp"

#include <algorithm>

namespace platform {

void FramePacer::setTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = std::clamp(framesPerSecond, kUnlimited, kMaxFrameRate);
  // The beat starts over at the new rate.
  started_ = false;
}

double FramePacer::minimumFrameSeconds() const {
  return targetFrameRate_ == kUnlimited ? 0.0 : 1.0 / targetFrameRate_;
}

double FramePacer::frameStartTime(double now) {
  const double gap = minimumFrameSeconds();
  // At 50 frames per second and due at 1.00, now 1.01 keeps the beat (next 1.02); now 1.03
  // restarts it (next 1.05).
  if (!started_ || nextDue_ < now - gap) {
    started_ = true;
    nextDue_ = now;
  }
  const double start = std::max(now, nextDue_);
  nextDue_ += gap;
  if (nextDue_ < start)
    nextDue_ = start;
  return start;
}

}  // namespace platform
