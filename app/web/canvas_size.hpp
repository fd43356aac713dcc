#pragma once
// How many pixels the game draws for a canvas the page shows at a size in CSS pixels: the
// device's pixel ratio, so a phone's screen is sharp, but capped, so a phone with a dense screen
// keeps its frame rate: at most 2 device pixels a CSS pixel, and at most as many pixels as a
// 1920 × 1080 frame. The browser scales the drawing up to the element.

namespace app {

struct CanvasSize {
  int width = 1;
  int height = 1;
  // Drawing-buffer pixels a CSS pixel.
  double scale = 1.0;
};

inline constexpr double kMaxRenderScale = 2.0;
inline constexpr double kMaxCanvasPixels = 1920.0 * 1080.0;

// A size or ratio that is no positive number counts as 1; the result is at least 1 × 1.
CanvasSize canvasSizeFor(double cssWidth, double cssHeight, double devicePixelRatio);

}  // namespace app
