#pragma once
// How the reference canvas (1920×1080, y up from the bottom left) sits in a window of pixels
// (y down from the top left): scaled uniformly to fit and centred, so a window of another shape
// gets bars rather than stretched widgets. Drawing and pointer input use the same mapping, so a
// widget is hit exactly where it is drawn.

#include "platform/engine/math.hpp"
#include "platform/ui/rect.hpp"

namespace app {

struct PixelRect {
  float x, y, width, height;  // top left, y down
};

class CanvasMapping {
 public:
  CanvasMapping(platform::Vec2 reference, int windowWidth, int windowHeight);

  float scale() const { return scale_; }
  PixelRect toPixels(const platform::Rect& canvasRect) const;
  platform::Vec2 toCanvas(platform::Vec2 pixel) const;
  int windowWidth() const { return width_; }
  int windowHeight() const { return height_; }

 private:
  float scale_;
  float offsetX_;
  float offsetY_;
  int width_;
  int height_;
};

}  // namespace app
