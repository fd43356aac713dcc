/*
 * Checks and stores a grid of heights, then describes it to the shape builder with the spacing and
 * object scale folded into the cell size.
 */
#include "platform/physics/heightfield_collider.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/shape_builder.hpp"

namespace platform {

void HeightfieldCollider::setHeights(int columns, int rows, std::vector<float> heights) {
  // The size checks come first so that no negative count is cast, and multiplying as size_t avoids
  // int overflow.
  const bool fits =
      columns >= 2 && rows >= 2 &&
      heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (!fits) {
    log().error("Heightfield of '" + object().name() + "' needs at least 2 x 2 heights, got " +
                std::to_string(columns) + " x " + std::to_string(rows) + " and " +
                std::to_string(heights.size()) + " values");
    // Clearing the old grid makes describeShape add nothing, so the previous terrain does not
    // linger after bad input.
    columns_ = rows_ = 0;
    heights_.clear();
  } else {
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
  }
  shapeChanged();
}

void HeightfieldCollider::setSpacing(float spacing) {
  spacing_ = std::abs(spacing);
  shapeChanged();
}

void HeightfieldCollider::describeShape(ShapeBuilder& out, Vec3 scale) const {
  if (columns_ < 2 || rows_ < 2 || spacing_ <= 0.0f)
    return;
  const Vec3 s = glm::abs(scale);
  // Spacing 2 at scale (3, 1, 1) gives a cell of (6, 1, 2).
  out.heightfield(columns_, rows_, heights_, Vec3(spacing_ * s.x, s.y, spacing_ * s.z));
}

}  // namespace platform
