#pragma once
// What a collider tells the physics world about its shape, in its object's frame with the
// object's scale already applied; the world turns it into a collision shape of its own.

#include <span>

#include "platform/engine/math.hpp"

namespace platform {

class ShapeBuilder {
 public:
  virtual ~ShapeBuilder() = default;

  virtual void box(Vec3 halfExtents) = 0;
  virtual void sphere(float radius) = 0;
  // Upright along y; `height` is end to end, caps included.
  virtual void capsule(float radius, float height) = 0;
  // The points p with dot(normal, p) == offset; everything below is solid.
  virtual void plane(Vec3 normal, float offset) = 0;
  // `heights` row by row (rows along z, columns along x); sample (c, r) sits at
  // (c * cell.x, heights[r * columns + c] * cell.y, r * cell.z).
  virtual void heightfield(int columns, int rows, std::span<const float> heights, Vec3 cell) = 0;
};

}  // namespace platform
