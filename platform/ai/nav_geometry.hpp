#pragma once
// The level as the navigation bake sees it: one triangle soup in world space, gathered from the
// static colliders and terrain of the loaded scenes.

#include <cstddef>
#include <vector>

#include "platform/engine/math.hpp"

namespace platform {

class Engine;
struct NavBakeSettings;

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  std::size_t vertexCount() const { return vertices.size() / 3; }
  std::size_t triangleCount() const { return triangles.size() / 3; }
  bool empty() const { return triangles.empty(); }
  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // Bounds of every vertex; both zero when empty.
  void bounds(Vec3& min, Vec3& max) const;
};

// Every enabled, solid collider of an active object that does not move: no trigger, no rigid
// body, no character mover, nothing that belongs to a navigation agent (the walkers themselves),
// on a layer the settings take.
NavGeometry gatherStaticGeometry(const Engine& engine, const NavBakeSettings& settings);

}  // namespace platform
