/*
 * Builds vertex lists for the primitive shapes and the terrain ground. Round bodies are stacked
 * from bands between level rings, closed by domes or discs, and all faces end in addTriangle,
 * which works out the one normal their three vertices share. Corner order decides both that normal
 * and which side is the front, so the helpers depend on getting rings and corners in the order
 * they expect.
 */
#include "app/desktop/mesh_data.hpp"

#include <cmath>
#include <numbers>

#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/mesh_renderer.hpp"

namespace app {

using platform::Vec3;

namespace {

constexpr int kRoundSegments = 12;  // around the y axis
constexpr int kSphereRings = 8;     // pole to pole

// Segment 0 lies on +z and the angle grows towards +x, so of 12 segments number 3 is at (radius,
// y, 0). The winding in addBand and addDisc rests on this direction.
Vec3 ringPoint(float radius, float y, int segment) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                  static_cast<float>(kRoundSegments);
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A band of quads between two rings (radius, height) of the same body.
void addBand(MeshData& mesh, float r0, float y0, float r1, float y1) {
  // The first ring has to be the lower one, or the faces turn inwards. At a ring of radius 0 two
  // corners coincide, so one triangle per segment replaces the quad.
  for (int s = 0; s < kRoundSegments; ++s) {
    const Vec3 a = ringPoint(r0, y0, s);
    const Vec3 b = ringPoint(r0, y0, s + 1);
    const Vec3 c = ringPoint(r1, y1, s + 1);
    const Vec3 d = ringPoint(r1, y1, s);
    if (r0 <= 0.0f)
      mesh.addTriangle(a, c, d);
    else if (r1 <= 0.0f)
      mesh.addTriangle(a, b, c);
    else
      mesh.addQuad(a, b, c, d);
  }
}

// Rings of a half sphere of `radius` centred at height `cy`, from its equator to its pole.
void addDome(MeshData& mesh, float radius, float cy, bool up) {
  const int rings = kSphereRings / 2;
  for (int i = 0; i < rings; ++i) {
    const float a0 = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) / rings;
    const float a1 = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i + 1) / rings;
    const float sign = up ? 1.0f : -1.0f;
    const float r0 = radius * std::cos(a0);
    // Set to exactly 0 at the pole, as the rounded cosine of a quarter turn need not be, and
    // addBand picks its pole triangles by radius.
    const float r1 = i + 1 == rings ? 0.0f : radius * std::cos(a1);
    const float y0 = cy + sign * radius * std::sin(a0);
    const float y1 = cy + sign * radius * std::sin(a1);
    // Going down, the ring nearer the pole is the lower one, so the pair is swapped to suit
    // addBand.
    if (up)
      addBand(mesh, r0, y0, r1, y1);
    else
      addBand(mesh, r1, y1, r0, y0);
  }
}

void addDisc(MeshData& mesh, float radius, float y, bool up) {
  const Vec3 centre{0.0f, y, 0.0f};
  for (int s = 0; s < kRoundSegments; ++s) {
    const Vec3 a = ringPoint(radius, y, s);
    const Vec3 b = ringPoint(radius, y, s + 1);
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

void MeshData::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A triangle without area has no direction; it gets the up vector instead of a division by zero.
  n = len > 0.0f ? n / len : platform::kVecUp;
  vertices.push_back({a, n});
  vertices.push_back({b, n});
  vertices.push_back({c, n});
}

void MeshData::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

MeshData primitiveMesh(platform::PrimitiveShape shape) {
  using platform::PrimitiveShape;
  MeshData m;
  switch (shape) {
    case PrimitiveShape::Box:
      return box();
    case PrimitiveShape::Sphere:
      addDome(m, 0.5f, 0.0f, true);
      addDome(m, 0.5f, 0.0f, false);
      return m;
    case PrimitiveShape::Capsule:
      // The side spans -0.5 to 0.5 and each dome adds its radius of 0.5, giving the height of 2.
      addBand(m, 0.5f, -0.5f, 0.5f, 0.5f);
      addDome(m, 0.5f, 0.5f, true);
      addDome(m, 0.5f, -0.5f, false);
      return m;
    case PrimitiveShape::Cylinder:
      addBand(m, 0.5f, -1.0f, 0.5f, 1.0f);
      addDisc(m, 0.5f, 1.0f, true);
      addDisc(m, 0.5f, -1.0f, false);
      return m;
    case PrimitiveShape::Plane: {
      const float h = 5.0f;
      m.addQuad({-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h});
      return m;
    }
  }
  return box();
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
  // 3 by 3 samples make 2 by 2 cells, so 8 triangles.
  for (int r = 0; r + 1 < grid.rows; ++r) {
    for (int c = 0; c + 1 < grid.columns; ++c)
      m.addQuad(at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r));
  }
  return m;
}

}  // namespace app
