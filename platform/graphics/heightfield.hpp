#pragma once
// A regular grid of ground heights in a terrain's local x/z plane, kept for the physics layer
// (a height-field collider) and for code that needs the ground height under a point.

#include <cstddef>
#include <vector>

namespace platform {

struct Heightfield {
  int columns = 0;       // samples along x
  int rows = 0;          // samples along z
  float spacing = 1.0f;  // metres between neighbouring samples
  // rows × columns heights, row by row: the sample at (column c, row r) is heights[r * columns + c]
  // and lies at local (c × spacing, r × spacing).
  std::vector<float> heights;

  // At least two samples each way, a positive spacing, and one height per sample.
  bool isValid() const;
  float width() const { return static_cast<float>(columns - 1) * spacing; }
  float length() const { return static_cast<float>(rows - 1) * spacing; }
  // The height at local (x, z), interpolated between the four samples around it; points off the
  // grid take the height at the nearest edge. 0 for an invalid grid.
  float heightAt(float x, float z) const;
};

}  // namespace platform
