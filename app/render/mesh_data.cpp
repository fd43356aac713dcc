#include "app/render/mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/mesh_renderer.hpp"

namespace app {

using platform::Vec3;

namespace {

// How finely round shapes are cut: around the y axis, and the sphere's rings pole to pole.
struct Roundness {
  int segments;
  int rings;
};
constexpr Roundness kFine{12, 8};
constexpr Roundness kCoarse{6, 4};

Vec3 ringPoint(float radius, float y, int segment, int segments) {
  const float a =
      2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A band of quads between two rings (radius, height) of the same body.
void addBand(MeshData& mesh, float r0, float y0, float r1, float y1, int segments) {
  for (int s = 0; s < segments; ++s) {
    const Vec3 a = ringPoint(r0, y0, s, segments);
    const Vec3 b = ringPoint(r0, y0, s + 1, segments);
    const Vec3 c = ringPoint(r1, y1, s + 1, segments);
    const Vec3 d = ringPoint(r1, y1, s, segments);
    if (r0 <= 0.0f)
      mesh.addTriangle(a, c, d);
    else if (r1 <= 0.0f)
      mesh.addTriangle(a, b, c);
    else
      mesh.addQuad(a, b, c, d);
  }
}

// Rings of a half sphere of `radius` centred at height `cy`, from its equator to its pole.
void addDome(MeshData& mesh, float radius, float cy, bool up, Roundness round) {
  const int rings = round.rings / 2;
  for (int i = 0; i < rings; ++i) {
    const float a0 = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) / rings;
    const float a1 = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i + 1) / rings;
    const float sign = up ? 1.0f : -1.0f;
    const float r0 = radius * std::cos(a0);
    const float r1 = i + 1 == rings ? 0.0f : radius * std::cos(a1);
    const float y0 = cy + sign * radius * std::sin(a0);
    const float y1 = cy + sign * radius * std::sin(a1);
    if (up)
      addBand(mesh, r0, y0, r1, y1, round.segments);
    else
      addBand(mesh, r1, y1, r0, y0, round.segments);
  }
}

void addDisc(MeshData& mesh, float radius, float y, bool up, int segments) {
  const Vec3 centre{0.0f, y, 0.0f};
  for (int s = 0; s < segments; ++s) {
    const Vec3 a = ringPoint(radius, y, s, segments);
    const Vec3 b = ringPoint(radius, y, s + 1, segments);
    if (up)
      mesh.addTriangle(centre, a, b);
    else
      mesh.addTriangle(centre, b, a);
  }
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  m.addQuad(p[0], p[3], p[2], p[1]);  // back (-z)
  m.addQuad(p[4], p[5], p[6], p[7]);  // front (+z)
  m.addQuad(p[0], p[4], p[7], p[3]);  // left
  m.addQuad(p[1], p[2], p[6], p[5]);  // right
  m.addQuad(p[3], p[7], p[6], p[2]);  // top
  m.addQuad(p[0], p[1], p[5], p[4]);  // bottom
  return m;
}

}  // namespace

void MeshData::addTriangle(Vec3 a, Vec3 b, Vec3 c, float blend) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  n = len > 0.0f ? n / len : platform::kVecUp;
  vertices.push_back({a, n, blend});
  vertices.push_back({b, n, blend});
  vertices.push_back({c, n, blend});
}

void MeshData::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

namespace {
MeshData primitive(platform::PrimitiveShape shape, Roundness round) {
  using platform::PrimitiveShape;
  MeshData m;
  switch (shape) {
    case PrimitiveShape::Box:
      return box();
    case PrimitiveShape::Sphere:
      addDome(m, 0.5f, 0.0f, true, round);
      addDome(m, 0.5f, 0.0f, false, round);
      return m;
    case PrimitiveShape::Capsule:
      addBand(m, 0.5f, -0.5f, 0.5f, 0.5f, round.segments);
      addDome(m, 0.5f, 0.5f, true, round);
      addDome(m, 0.5f, -0.5f, false, round);
      return m;
    case PrimitiveShape::Cylinder:
      addBand(m, 0.5f, -1.0f, 0.5f, 1.0f, round.segments);
      addDisc(m, 0.5f, 1.0f, true, round.segments);
      addDisc(m, 0.5f, -1.0f, false, round.segments);
      return m;
    case PrimitiveShape::Plane: {
      const float h = 5.0f;
      m.addQuad({-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h});
      return m;
    }
  }
  return box();
}
}  // namespace

MeshData primitiveMesh(platform::PrimitiveShape shape) {
  return primitive(shape, kFine);
}

MeshData coarsePrimitiveMesh(platform::PrimitiveShape shape) {
  return primitive(shape, kCoarse);
}

float primitiveRadius(platform::PrimitiveShape shape) {
  using platform::PrimitiveShape;
  switch (shape) {
    case PrimitiveShape::Box:
      return 0.87f;
    case PrimitiveShape::Sphere:
      return 0.5f;
    case PrimitiveShape::Capsule:
      return 1.0f;
    case PrimitiveShape::Cylinder:
      return 1.12f;
    case PrimitiveShape::Plane:
      return 7.08f;
  }
  return 1.0f;
}

namespace {

// A smooth wave along the skirt from a hash of whole steps: far hills that are the same every
// time the same grid is drawn.
float ridge(float s, int salt) {
  auto hash = [salt](int i) {
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(salt) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
  };
  const int i = static_cast<int>(std::floor(s));
  const float f = s - static_cast<float>(i);
  const float t = f * f * (3.0f - 2.0f * f);
  return hash(i) + (hash(i + 1) - hash(i)) * t;
}

void addUpFacing(MeshData& m, Vec3 a, Vec3 b, Vec3 c, float blend) {
  // Wound so the face looks up, whichever way round the corners came.
  if (glm::cross(b - a, c - a).y >= 0.0f)
    m.addTriangle(a, b, c, blend);
  else
    m.addTriangle(a, c, b, blend);
}

void bound(TerrainChunk& chunk) {
  if (chunk.mesh.vertices.empty())
    return;
  Vec3 lo = chunk.mesh.vertices.front().position;
  Vec3 hi = lo;
  for (const MeshVertex& v : chunk.mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  chunk.centre = (lo + hi) * 0.5f;
  chunk.radius = glm::length(hi - lo) * 0.5f;
}

}  // namespace

std::vector<TerrainChunk> terrainChunks(const platform::Heightfield& grid, float horizon) {
  std::vector<TerrainChunk> out;
  if (!grid.isValid())
    return out;
  auto at = [&grid](int c, int r) {
    return Vec3{static_cast<float>(c) * grid.spacing,
                grid.heights[static_cast<std::size_t>(r * grid.columns + c)],
                static_cast<float>(r) * grid.spacing};
  };
  const auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
  const float lowest = *low;
  const float span = *high - lowest;
  auto blendAt = [lowest, span](float y) {
    return span > 0.0f ? std::clamp((y - lowest) / span, 0.0f, 1.0f) : 0.0f;
  };
  auto blendOf = [&blendAt](Vec3 a, Vec3 b, Vec3 c) { return blendAt((a.y + b.y + c.y) / 3.0f); };
  for (int r0 = 0; r0 + 1 < grid.rows; r0 += kTerrainChunkCells) {
    for (int c0 = 0; c0 + 1 < grid.columns; c0 += kTerrainChunkCells) {
      TerrainChunk chunk;
      for (int r = r0; r < std::min(r0 + kTerrainChunkCells, grid.rows - 1); ++r) {
        for (int c = c0; c < std::min(c0 + kTerrainChunkCells, grid.columns - 1); ++c) {
          const Vec3 a = at(c, r), b = at(c, r + 1), d = at(c + 1, r + 1), e = at(c + 1, r);
          chunk.mesh.addTriangle(a, b, d, blendOf(a, b, d));
          chunk.mesh.addTriangle(a, d, e, blendOf(a, d, e));
        }
      }
      bound(chunk);
      out.push_back(std::move(chunk));
    }
  }
  if (horizon <= 0.0f)
    return out;

  // The grid's edge, once round (corner to corner along each side), and the middle it is
  // pushed out from: each ring is the edge scaled out from the middle, so the rings stay square
  // and the first one meets the grid's edge exactly.
  std::vector<Vec3> edge;
  const int cols = grid.columns - 1;
  const int rows = grid.rows - 1;
  for (int c = 0; c < cols; ++c)
    edge.push_back(at(c, 0));
  for (int r = 0; r < rows; ++r)
    edge.push_back(at(cols, r));
  for (int c = cols; c > 0; --c)
    edge.push_back(at(c, rows));
  for (int r = rows; r > 0; --r)
    edge.push_back(at(0, r));
  const Vec3 middle{cols * grid.spacing * 0.5f, 0.0f, rows * grid.spacing * 0.5f};
  const float half = std::max(middle.x, middle.z);
  float rim = 0.0f;
  for (const Vec3& p : edge)
    rim = std::max(rim, p.y);
  // The hills: about as high as the grid's own rim at their highest, never flat.
  const float hills = std::max(rim, 4.0f);
  // Out from the edge, each ring about twice as far as the last, to the horizon.
  std::vector<float> reach{0.0f};
  for (float d = 6.0f; d < horizon; d *= 2.2f)
    reach.push_back(d);
  reach.push_back(horizon);
  const auto n = static_cast<int>(edge.size());
  auto ringPoint = [&](int k, int i) {
    const Vec3 e = edge[static_cast<std::size_t>(i % n)];
    if (k == 0)
      return e;
    const float d = reach[static_cast<std::size_t>(k)];
    const Vec3 flat = middle + (Vec3{e.x, 0.0f, e.z} - middle) * ((half + d) / half);
    // From the edge's own height to rolling hills that grow with the distance, then sink a
    // little at the far rings, so the last ones lie under the haze.
    const float w = std::min(1.0f, d / 60.0f);
    // Fewer, broader hills the further out a ring lies, so its long faces turn together.
    const float waves = 40.0f / (1.0f + 0.6f * static_cast<float>(k));
    const float s = static_cast<float>(i % n) / static_cast<float>(n) * waves;
    const float swell = 0.45f + 0.55f * ridge(s, k);
    const float far = hills * (1.0f + std::min(d, 400.0f) / 200.0f) * swell;
    return Vec3{flat.x, e.y * (1.0f - w) + far * w, flat.z};
  };
  // Pieces: each side of the square in four stretches, each stretch near (the first rings) and
  // far, so the camera's frustum leaves out what is behind it.
  constexpr int kStretches = 16;
  const int per = (n + kStretches - 1) / kStretches;
  const int rings = static_cast<int>(reach.size());
  const int nearRings = std::min(rings, 4);
  for (int part = 0; part < kStretches; ++part) {
    for (const auto& [k0, k1] :
         {std::pair{0, nearRings - 1}, std::pair{nearRings - 1, rings - 1}}) {
      if (k1 <= k0)
        continue;
      TerrainChunk chunk;
      for (int i = part * per; i < std::min((part + 1) * per, n); ++i) {
        for (int k = k0; k < k1; ++k) {
          const Vec3 a = ringPoint(k, i), b = ringPoint(k, i + 1);
          const Vec3 c = ringPoint(k + 1, i + 1), d = ringPoint(k + 1, i);
          addUpFacing(chunk.mesh, a, b, c, blendOf(a, b, c));
          addUpFacing(chunk.mesh, a, c, d, blendOf(a, c, d));
        }
      }
      bound(chunk);
      out.push_back(std::move(chunk));
    }
  }
  return out;
}

MeshData flakeMesh() {
  MeshData m;
  // Drawn larger than a box of the same size, as a triangle shows less of itself.
  const Vec3 a{0.0f, 0.8f, 0.0f}, b{-0.7f, -0.45f, 0.0f}, c{0.7f, -0.45f, 0.0f};
  m.addTriangle(a, b, c);
  m.addTriangle(a, c, b);
  return m;
}

}  // namespace app
