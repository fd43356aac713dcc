#include "app/render/mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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

MeshData heightfieldMesh(const platform::Heightfield& grid) {
  MeshData m;
  if (!grid.isValid())
    return m;
  auto at = [&grid](int c, int r) {
    return Vec3{static_cast<float>(c) * grid.spacing,
                grid.heights[static_cast<std::size_t>(r * grid.columns + c)],
                static_cast<float>(r) * grid.spacing};
  };
  const auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
  const float lowest = *low;
  const float span = *high - lowest;
  auto blendOf = [lowest, span](Vec3 a, Vec3 b, Vec3 c) {
    return span > 0.0f ? ((a.y + b.y + c.y) / 3.0f - lowest) / span : 0.0f;
  };
  for (int r = 0; r + 1 < grid.rows; ++r) {
    for (int c = 0; c + 1 < grid.columns; ++c) {
      const Vec3 a = at(c, r), b = at(c, r + 1), d = at(c + 1, r + 1), e = at(c + 1, r);
      m.addTriangle(a, b, d, blendOf(a, b, d));
      m.addTriangle(a, d, e, blendOf(a, d, e));
    }
  }
  return m;
}

}  // namespace app
