/*
 * Turns a CSS size and pixel ratio into a drawing-buffer size, capping the ratio first and the
 * pixel count second.
 */
#include "app/web/canvas_size.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
double positiveOr1(double v) {
  return std::isfinite(v) && v > 0.0 ? v : 1.0;
}
}  // namespace

CanvasSize canvasSizeFor(double cssWidth, double cssHeight, double devicePixelRatio) {
  const double w = positiveOr1(cssWidth);
  const double h = positiveOr1(cssHeight);
  double scale = std::min(positiveOr1(devicePixelRatio), kMaxRenderScale);
  // Pixels grow with the square of the scale, hence the root: 1920 × 1080 at ratio 2 comes down to
  // scale 1.
  if (w * h * scale * scale > kMaxCanvasPixels)
    scale = std::sqrt(kMaxCanvasPixels / (w * h));
  CanvasSize size;
  size.width = std::max(1, static_cast<int>(std::lround(w * scale)));
  size.height = std::max(1, static_cast<int>(std::lround(h * scale)));
  size.scale = scale;
  return size;
}

}  // namespace app
