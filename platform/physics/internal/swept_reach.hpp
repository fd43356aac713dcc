#pragma once
// Exact distances between a capsule swept along a straight line and a triangle, to tell which
// triangles a sweep can never come near: those need no time-of-impact cast at all. Plain
// geometry in doubles, free of Bullet. Internal to the physics layer.

#include <array>

#include <glm/vec3.hpp>

namespace platform::detail {

using DVec3 = glm::dvec3;
using Triangle = std::array<DVec3, 3>;

// The shortest distance between the two triangles (0 when they cross or touch).
double triangleDistance(const Triangle& a, const Triangle& b);
// The shortest distance between the segment from p to q and the triangle.
double segmentTriangleDistance(DVec3 p, DVec3 q, const Triangle& t);

// The shortest distance between a triangle and the core segment of a capsule (from
// centre - halfAxis to centre + halfAxis) as the centre moves from `from` to `from + motion`:
// the distance to the parallelogram the segment sweeps.
double sweptSegmentDistance(DVec3 from, DVec3 motion, DVec3 halfAxis, const Triangle& t);
// Whether that distance is more than `reach`, settled by the triangle's plane where it can be.
bool sweptSegmentBeyond(DVec3 from, DVec3 motion, DVec3 halfAxis, const Triangle& t, double reach);

}  // namespace platform::detail
