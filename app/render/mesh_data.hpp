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
  // How far the face goes from its thing's first colour to its second (a terrain's low and high
  // ground); 0 for every primitive.
  float blend = 0.0f;
};

// Triangles as three vertices each, counter-clockwise seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;

  std::size_t triangleCount() const { return vertices.size() / 3; }
  void addTriangle(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, float blend = 0.0f);
  void addQuad(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec3 d);
};

// The primitives at their unit sizes, centred on the origin: box 1×1×1, sphere 1 across,
// capsule and cylinder 2 tall and 1 across (upright along y), plane 10×10 facing up.
MeshData primitiveMesh(platform::PrimitiveShape shape);
// The same shapes cut half as finely, for things far off and for shadows.
MeshData coarsePrimitiveMesh(platform::PrimitiveShape shape);
// The radius of a sphere round the primitive's unit shape, for culling.
float primitiveRadius(platform::PrimitiveShape shape);

// A piece of a terrain's ground, with a sphere round it for culling (in the terrain's space).
struct TerrainChunk {
  MeshData mesh;
  platform::Vec3 centre{0.0f};
  float radius = 0.0f;
};
// Cells a side of a chunk of the grid.
inline constexpr int kTerrainChunkCells = 16;
// The ground of a height grid in the terrain's local space (first sample at the origin), each
// face blended by its height between the lowest and the highest sample, in chunks of
// kTerrainChunkCells cells a side, so what the camera
// does not see is never sent; then, when `horizon` is above 0, the skirt: rings of ever larger
// faces that carry on from the grid's edge for `horizon` metres, rising into low hills, so the
// edge of a map is never seen (cut in pieces a side and a stretch at a time). Empty for an
// invalid grid. The same grid and horizon give the same chunks.
std::vector<TerrainChunk> terrainChunks(const platform::Heightfield& grid, float horizon);

// A snowflake: one triangle seen from both sides, about 1.5 across.
MeshData flakeMesh();

}  // namespace app
