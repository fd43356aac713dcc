#pragma once
// A line or block of text on a canvas: the string, its colour, its font size and face, and an icon
// drawn before the words (never instead of them).

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/color.hpp"
#include "platform/ui/theme.hpp"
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
  TextAlign align() const { return align_; }
  void setAlign(TextAlign align) { align_ = align; }
  TextFace face() const { return face_; }
  void setFace(TextFace face) { face_ = face; }
  // The name of an icon of the front end's icon font ("coin", "lock", ...), drawn before the
  // first line; empty for none. A name the front end has no icon for draws nothing.
  const std::string& icon() const { return icon_; }
  void setIcon(std::string name) { icon_ = std::move(name); }
  // A dark halo round the glyphs, for words read over the battlefield, whatever lies behind.
  bool shadow() const { return shadow_; }
  void setShadow(bool on) { shadow_ = on; }

 private:
  std::string text_;
  Color color_ = kColorWhite;
  int fontSize_ = kDefaultFontSize;
  TextAlign align_ = TextAlign::Centre;
  TextFace face_ = TextFace::Body;
  std::string icon_;
  bool shadow_ = false;
};

}  // namespace platform
