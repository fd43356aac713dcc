#pragma once
// A value picked between a minimum and a maximum. It notifies with the new value, and only
// when the value (after clamping and rounding) really changes.

#include "platform/ui/notification.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Slider : public Selectable {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range given upside down counts the right way round. The value is clamped into the new
  // range, which notifies if that moves it.
  void setMinValue(float min) { setRange(min, max_); }
  void setMaxValue(float max) { setRange(min_, max); }
  void setRange(float min, float max);
  // Values are rounded to whole numbers when on.
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);

  float value() const { return value_; }
  // Clamped to the range (and rounded when whole numbers are on); a NaN is an error line and
  // leaves the value as it is.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // The value as a fraction of the range, 0 at the minimum; 0 for an empty range.
  float normalizedValue() const;
  Notification<float>& onValueChanged() { return onValueChanged_; }
  std::string_view boundOperation() const override { return onValueChanged_.firstOperation(); }

 protected:
  // A press sets the value where the pointer is along the slider, left (minimum) to right.
  void onPointerClick(Vec2 point) override;

 private:
  // The value `value` would become; false for a NaN.
  bool conform(float& value) const;

  Notification<float> onValueChanged_{*this};
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace platform
