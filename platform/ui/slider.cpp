/*
 * Keeps a number inside a range. Range changes, mode changes and clicks all go through the
 * notifying setter, so handlers hear of any move these cause.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

void Slider::setRange(float min, float max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  setValue(value_);
}

bool Slider::conform(float& value) const {
  // Checked first because clamping lets NaN through: its comparisons are all false.
  if (std::isnan(value)) {
    log().error("Slider of '" + object().name() + "' was given a value that is not a number");
    return false;
  }
  if (wholeNumbers_)
    value = std::round(value);
  // Rounding may step past an end of a range with fractional ends; the range wins.
  value = std::clamp(value, min_, max_);
  return true;
}

void Slider::setValue(float value) {
  // The comparison uses the conformed value, so setting 1.4 on a slider already at its maximum of
  // 1 notifies nobody.
  if (!conform(value) || value == value_)
    return;
  value_ = value;
  onValueChanged_.fire(*this, value_);
}

void Slider::setValueWithoutNotify(float value) {
  if (conform(value))
    value_ = value;
}

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::onPointerClick(Vec2 point) {
  const Rect r = rect();
  // A rect without width counts as its left end, avoiding a division by zero.
  const float t = r.width > 0.0f ? std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  setValue(min_ + t * (max_ - min_));
}

}  // namespace platform
