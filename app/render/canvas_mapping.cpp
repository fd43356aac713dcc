/*
 * Derives one scale and two bar widths from the canvas and window sizes, then applies them in both
 * directions, flipping y each way.
 */
#include "app/render/canvas_mapping.hpp"

#include <algorithm>

namespace app {

CanvasMapping::CanvasMapping(platform::Vec2 reference, int windowWidth, int windowHeight)
    : width_(windowWidth), height_(windowHeight) {
  // At least one pixel, so a window of no size does not give scale 0, by which toCanvas would
  // divide.
  const float w = static_cast<float>(std::max(windowWidth, 1));
  const float h = static_cast<float>(std::max(windowHeight, 1));
  const float rw = reference.x > 0.0f ? reference.x : 1920.0f;
  const float rh = reference.y > 0.0f ? reference.y : 1080.0f;
  scale_ = std::min(w / rw, h / rh);
  // A 1920×1080 canvas in a 1280×1024 window gets scale 2/3 and fills 1280×720, leaving bars of
  // 152 pixels above and below.
  offsetX_ = (w - rw * scale_) / 2.0f;
  offsetY_ = (h - rh * scale_) / 2.0f;
}

PixelRect CanvasMapping::toPixels(const platform::Rect& r) const {
  const float h = static_cast<float>(height_);
  return {offsetX_ + r.x * scale_, h - (offsetY_ + r.yMax() * scale_), r.width * scale_,
          r.height * scale_};
}

platform::Vec2 CanvasMapping::toCanvas(platform::Vec2 pixel) const {
  const float h = static_cast<float>(height_);
  return {(pixel.x - offsetX_) / scale_, (h - pixel.y - offsetY_) / scale_};
}

}  // namespace app
