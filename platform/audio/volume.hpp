#pragma once
// Volumes and volume scales live in [0, 1]; anything else (NaN included) is pulled into it.

#include <algorithm>

namespace platform {

inline float clampVolume(float v) {
  return !(v > 0.0f) ? 0.0f : std::min(v, 1.0f);
}

}  // namespace platform
