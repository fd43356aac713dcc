#pragma once
// Geometry made in code, in the game's one art style: low-poly and flat shaded (every triangle
// carries its own face normal), so shapes read clearly on a small screen and need no textures.

#include <cstdint>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/graphics/fwd.hpp"

namespace app {

struct MeshVertex {
  platform::Vec3 position;
  platform::Vec3 normal;
};

// Triangles as three vertices each, counter-clockwise seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;

  std::size_t triangleCount() const { return vertices.size() / 3; }
  void addTriangle(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c);
  void addQuad(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec3 d);
};

// The primitives at their unit sizes, centred on the origin: box 1×1×1, sphere 1 across,
// capsule and cylinder 2 tall and 1 across (upright along y), plane 10×10 facing up.
MeshData primitiveMesh(platform::PrimitiveShape shape);

// The ground of a height grid in the terrain's local space (first sample at the origin); empty
// for an invalid grid.
MeshData heightfieldMesh(const platform::Heightfield& grid);

}  // namespace app
