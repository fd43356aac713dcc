/*
 * Turns a stick position into one frame's look delta; edgeSeconds_ carries the time at the edge
 * from call to call, and a frame short of the edge zeroes it.
 */
#include "platform/input/stick_look.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

Vec2 StickLook::update(Vec2 stick, float seconds) {
  if (!std::isfinite(stick.x) || !std::isfinite(stick.y) || !std::isfinite(seconds) ||
      !(seconds > 0.0f)) {
    edgeSeconds_ = 0.0f;
    return Vec2{0.0f};
  }
  const float length = std::min(glm::length(stick), 1.0f);
  if (length < kDeadZone) {
    edgeSeconds_ = 0.0f;
    return Vec2{0.0f};
  }
  // The push past the dead zone, 0 to 1, then squared.
  const float push = (length - kDeadZone) / (1.0f - kDeadZone);
  float rate = kDegreesPerSecond * push * push;
  if (length >= kEdge) {
    edgeSeconds_ += seconds;
    // Half a second at the edge gives a ramp of 0.5, so 1.6 times the rate.
    const float ramp =
        std::clamp((edgeSeconds_ - kBoostDelaySeconds) / kBoostRampSeconds, 0.0f, 1.0f);
    rate *= 1.0f + (kBoost - 1.0f) * ramp;
  } else {
    edgeSeconds_ = 0.0f;
  }
  return glm::normalize(stick) * rate * seconds;
}

}  // namespace platform
