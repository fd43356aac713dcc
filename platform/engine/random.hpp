#pragma once
// The engine's one seeded random source (xoshiro256**): the same seed gives the same run.

#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint64_t next();
  // An integer in [min, maxExclusive); `min` when the range is empty.
  int range(int min, int maxExclusive);
  // A float in [min, max].
  float range(float min, float max);
  // A float in [0, 1].
  float value();

 private:
  std::uint64_t s_[4];
};

}  // namespace platform
