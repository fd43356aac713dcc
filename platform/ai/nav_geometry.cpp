/*
 * Collects the colliders that stand still in the scene as one list of world-space triangles for
 * the navigation bake. gatherStaticGeometry() filters the colliders through takes() and lets each
 * accepted one describe its shape to a TriangleCollector. The collector breaks every shape into
 * triangles, moves the corners into the world and appends them to the NavGeometry. Winding matters
 * throughout, because it decides which way a triangle faces.
 */
#include "platform/ai/nav_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <span>

#include "platform/ai/nav_agent.hpp"
#include "platform/ai/nav_settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/shape_builder.hpp"

namespace platform {

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  // Corners are not shared between triangles: the first uses indices 0 to 2, the second 3 to 5.
  const int base = static_cast<int>(vertexCount());
  for (const Vec3& v : {a, b, c}) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
  }
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::bounds(Vec3& min, Vec3& max) const {
  // With no vertices both corners stay at the origin; otherwise the first vertex replaces them, so
  // the origin does not stretch the box.
  min = max = Vec3(0.0f);
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
    min = i == 0 ? v : glm::min(min, v);
    max = i == 0 ? v : glm::max(max, v);
  }
}

namespace {

constexpr int kRoundSides = 8;

// Turns a collider's shape description into world-space triangles. Only the tops of things
// become walkable in the bake, so round shapes are coarse prisms: what matters is that they
// block the floor under them.
class TriangleCollector final : public ShapeBuilder {
 public:
  TriangleCollector(NavGeometry& out, Vec3 position, Quat rotation, Vec3 offset, float planeExtent)
      : out_(out),
        position_(position),
        rotation_(rotation),
        offset_(offset),
        planeExtent_(planeExtent) {}

  void box(Vec3 h) override {
    const std::array<Vec3, 8> c = {
        Vec3(-h.x, -h.y, -h.z), Vec3(h.x, -h.y, -h.z), Vec3(h.x, -h.y, h.z), Vec3(-h.x, -h.y, h.z),
        Vec3(-h.x, h.y, -h.z),  Vec3(h.x, h.y, -h.z),  Vec3(h.x, h.y, h.z),  Vec3(-h.x, h.y, h.z)};
    constexpr int kFaces[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1},
                                  {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    // The corner order in kFaces already makes each face point outward, so no direction is passed.
    for (const auto& f : kFaces)
      quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], kVecZero);
  }
  void sphere(float r) override { prism(r, -r, r); }
  void capsule(float r, float height) override { prism(r, -height * 0.5f, height * 0.5f); }
  void plane(Vec3 normal, float offset) override {
    // A square of the plane around the point nearest the object's origin.
    const Vec3 n = glm::normalize(normal);
    const Vec3 centre = n * offset;
    // A normal close to vertical would make the cross product with up nearly zero, so such planes
    // use the right axis instead.
    const Vec3 helper = std::abs(n.y) < 0.9f ? kVecUp : kVecRight;
    // Half the extent each way from the centre: a planeExtent of 100 gives a square 100 metres
    // wide.
    const Vec3 u = glm::normalize(glm::cross(helper, n)) * (planeExtent_ * 0.5f);
    const Vec3 v = glm::cross(n, u);
    quad(centre - u - v, centre - u + v, centre + u + v, centre + u - v, n);
  }
  void heightfield(int columns, int rows, std::span<const float> h, Vec3 cell) override {
    auto at = [&](int c, int r) {
      return Vec3(static_cast<float>(c) * cell.x,
                  h[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(c)] *
                      cell.y,
                  static_cast<float>(r) * cell.z);
    };
    // Each cell needs its right and lower neighbours, so a field with fewer than two rows or
    // columns adds nothing.
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < columns; ++c)
        quad(at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r), kVecUp);
    }
  }

 private:
  // The offset is added before rotating, so it turns with the object. It arrives already scaled.
  Vec3 world(Vec3 local) const { return position_ + rotation_ * (offset_ + local); }

  // Two triangles, wound so that their normal points along `outward` (or the face's own
  // normal when `outward` is zero and the corners go round counter-clockwise seen from outside).
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    tri(a, b, c, outward);
    tri(a, c, d, outward);
  }
  void tri(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 wa = world(a), wb = world(b), wc = world(c);
    if (outward != kVecZero) {
      // The normal is measured in world space, so `outward` has to be rotated too before the two
      // are compared. Swapping two corners reverses the facing.
      const Vec3 n = glm::cross(wb - wa, wc - wa);
      if (glm::dot(n, rotation_ * outward) < 0.0f)
        std::swap(wb, wc);
    }
    out_.addTriangle(wa, wb, wc);
  }
  void prism(float r, float bottom, float top) {
    std::array<Vec3, kRoundSides> ring{};
    for (int i = 0; i < kRoundSides; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSides;
      // The ring's corners lie on the true radius, so the flat sides cut in to about 0.92 of it.
      ring[static_cast<std::size_t>(i)] = Vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
    }
    const Vec3 up(0.0f, top, 0.0f), down(0.0f, bottom, 0.0f);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Vec3 p = ring[i], q = ring[(i + 1) % ring.size()];
      tri(up, p + up, q + up, kVecUp);
      tri(down, q + down, p + down, -kVecUp);
      // The middle of the edge points away from the axis, which serves as the wall's outward
      // direction. With its two caps, a prism comes to 32 triangles.
      quad(p + down, q + down, q + up, p + up, (p + q) * 0.5f);
    }
  }

  NavGeometry& out_;
  Vec3 position_;
  Quat rotation_;
  Vec3 offset_;
  float planeExtent_;
};

bool takes(const Collider& c, const NavBakeSettings& settings) {
  // Triggers block nobody, and a collider attached to a body may move after the bake.
  if (!c.isActiveAndEnabled() || c.isTrigger() || c.attachedBody() != nullptr)
    return false;
  if (dynamic_cast<const CharacterMover*>(&c) != nullptr)
    return false;
  const SceneObject& o = c.object();
  // Walkers are left out with all their child colliders, or they would leave holes in the mesh
  // where they happened to stand.
  if (o.isDestroying() || o.getComponentInParent<NavAgent>() != nullptr)
    return false;
  const int layer = o.layer();
  // The range is tested before the shift, which would be undefined for a negative layer or one of
  // 32 and above. Layer 5 checks the mask for 32.
  return layer >= 0 && layer < 32 && (settings.layerMask & (1u << layer)) != 0;
}

}  // namespace

NavGeometry gatherStaticGeometry(const Engine& engine, const NavBakeSettings& settings) {
  NavGeometry out;
  for (Collider* c : engine.findComponents<Collider>()) {
    if (!takes(*c, settings))
      continue;
    const SceneObject& o = c->object();
    TriangleCollector collect(out, o.position(), o.rotation(), c->center() * o.lossyScale(),
                              settings.planeExtent);
    c->describe(collect);
  }
  return out;
}

}  // namespace platform
