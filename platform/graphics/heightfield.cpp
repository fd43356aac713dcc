#include "platform/graphics/heightfield.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

bool Heightfield::isValid() const {
  return columns >= 2 && rows >= 2 && spacing > 0.0f && std::isfinite(spacing) &&
         heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

float Heightfield::heightAt(float x, float z) const {
  if (!isValid() || std::isnan(x) || std::isnan(z))
    return 0.0f;
  // Grid coordinates, clamped onto the grid so points beyond an edge take the edge's height.
  const float gx = std::clamp(x / spacing, 0.0f, static_cast<float>(columns - 1));
  const float gz = std::clamp(z / spacing, 0.0f, static_cast<float>(rows - 1));
  // The cell's lower corner; on the far edge the last cell is used with a weight of 1.
  const int c = std::min(static_cast<int>(gx), columns - 2);
  const int r = std::min(static_cast<int>(gz), rows - 2);
  const float tx = gx - static_cast<float>(c);
  const float tz = gz - static_cast<float>(r);
  const auto at = [&](int col, int row) {
    return heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(col)];
  };
  const float nearRow = at(c, r) + (at(c + 1, r) - at(c, r)) * tx;
  const float farRow = at(c, r + 1) + (at(c + 1, r + 1) - at(c, r + 1)) * tx;
  return nearRow + (farRow - nearRow) * tz;
}

}  // namespace platform
