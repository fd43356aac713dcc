#pragma once
// A rectangle on a canvas, in canvas units: x to the right and y up from the bottom left corner,
// the way anchors count (0 is the left or bottom edge of the parent).

#include "platform/engine/math.hpp"

namespace platform {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {xMax(), yMax()}; }
  Vec2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Left and bottom edges are inside, right and top ones outside, so a point on the line between
  // two side-by-side rects belongs to exactly one of them.
  bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

  bool operator==(const Rect&) const = default;
};

}  // namespace platform
