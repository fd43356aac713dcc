#pragma once
// A line or block of text on a canvas: the string, its colour and its font size.

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/color.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

class Text : public Widget {
 public:
  static constexpr int kDefaultFontSize = 14;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  // At least 1: a text no one could read is a layout mistake, not a way of hiding it.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = std::max(1, size); }

 private:
  std::string text_;
  Color color_ = kColorWhite;
  int fontSize_ = kDefaultFontSize;
};

}  // namespace platform
