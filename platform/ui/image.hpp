#pragma once
// A picture on a canvas: which picture, a colour it is tinted with, and how much of it is
// filled in (health bars, loading rings). Shown or not is the component's enabled flag.

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/color.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

class Image : public Widget {
 public:
  // The name the front end finds the picture by; empty draws a plain rectangle of the colour.
  const std::string& picture() const { return picture_; }
  void setPicture(std::string name) { picture_ = std::move(name); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  // Clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) {
    fillAmount_ = !(amount > 0.0f) ? 0.0f : std::min(amount, 1.0f);
  }
  // A hidden image is neither drawn nor hit.
  bool shown() const { return enabled(); }
  void setShown(bool on) { setEnabled(on); }

 private:
  std::string picture_;
  Color color_ = kColorWhite;
  float fillAmount_ = 1.0f;
};

}  // namespace platform
