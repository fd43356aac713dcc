#pragma once
// A repeatable number in [0, 1) for a pair of integers, so that things scattered by it (trees on
// a terrain, a front end's sparks and snowflakes) stay put from one frame and one run to the next.

#include <cstdint>

namespace platform {

inline float scatterHash(int a, int b) {
  auto h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

}  // namespace platform
