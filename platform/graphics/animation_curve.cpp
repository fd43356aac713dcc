/*
 * Evaluates a keyed curve by holding the end values outside the keys and blending the two
 * neighbouring keys inside. The constructor's sort gives evaluate() the order its binary search
 * relies on, and both factories build through that constructor.
 */
#include "platform/graphics/animation_curve.hpp"

#include <algorithm>
#include <utility>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::constant(float value) {
  return AnimationCurve({CurveKey{0.0f, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero.
  if (t1 == t0)
    return constant(v1);
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({CurveKey{t0, v0, 0.0f, slope}, CurveKey{t1, v1, slope, 0.0f}});
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty())
    return 0.0f;
  // `!(time > first)` also catches NaN.
  if (!(time > keys_.front().time))
    return keys_.front().value;
  if (time >= keys_.back().time)
    return keys_.back().value;
  // The returns above leave `time` strictly between the first and last keys, so `next` has a key
  // before it and the span is above zero.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  // Keys at 2 and 6 with time 3 give a span of 4 and s = 0.25.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite basis; the slopes are per second, so they scale with the segment's length.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
