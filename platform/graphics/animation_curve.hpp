#pragma once
// A value shaped over time by keys (time, value, in and out slopes), joined by cubic Hermite
// segments. Before the first key and after the last one the curve holds the end value. Scene
// decoration uses it to shape speeds and sizes over time.

#include <vector>

namespace platform {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
  explicit AnimationCurve(std::vector<CurveKey> keys);

  // The same value at every time.
  static AnimationCurve constant(float value);
  // A straight line from (t0, v0) to (t1, v1), held flat beyond both ends.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  // 0 for a curve without keys; a time that is not a number reads as the first key's value.
  float evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace platform
