#pragma once
// Terrain as a collider: a grid of heights over the object's x-z plane, with the grid's first
// sample at the object's origin. It never moves with a RigidBody.

#include <vector>

#include "platform/physics/collider.hpp"

namespace platform {

class HeightfieldCollider final : public Collider {
 public:
  HeightfieldCollider() = default;

  // `heights` row by row: rows run along z, columns along x, so sample (column c, row r) is
  // heights[r * columns + c] at (c * spacing, height, r * spacing). A grid smaller than 2 x 2
  // or a count that does not match is an error line, and the collider is left empty.
  void setHeights(int columns, int rows, std::vector<float> heights);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const std::vector<float>& heights() const { return heights_; }
  // Distance between neighbouring samples along x and z.
  float spacing() const { return spacing_; }
  void setSpacing(float spacing);

 private:
  void describeShape(ShapeBuilder& out, Vec3 scale) const override;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<float> heights_;
  float spacing_ = 1.0f;
};

}  // namespace platform
