#include "platform/physics/internal/swept_reach.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform::detail {

namespace {

constexpr double kTiny = 1e-18;

// The point of triangle abc nearest p, by the regions of its corners, edges and face.
DVec3 closestOnTriangle(DVec3 p, DVec3 a, DVec3 b, DVec3 c) {
  const DVec3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0)
    return a;
  const DVec3 bp = p - b;
  const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3)
    return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
    return a + ab * (d1 / (d1 - d3));
  const DVec3 cp = p - c;
  const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6)
    return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
    return a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double denom = 1.0 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

double pointTriangleDistance(DVec3 p, const Triangle& t) {
  return glm::length(p - closestOnTriangle(p, t[0], t[1], t[2]));
}

// The shortest distance between segments p1q1 and p2q2.
double segmentDistance(DVec3 p1, DVec3 q1, DVec3 p2, DVec3 q2) {
  const DVec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  double s = 0.0, t = 0.0;
  if (a <= kTiny && e <= kTiny)
    return glm::length(r);
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = glm::dot(d1, d2);
      const double denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

// Whether the segment pq passes through the triangle (or touches it).
bool crosses(DVec3 p, DVec3 q, const Triangle& t) {
  const DVec3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
  const double dp = glm::dot(n, p - t[0]);
  const double dq = glm::dot(n, q - t[0]);
  if ((dp > 0.0 && dq > 0.0) || (dp < 0.0 && dq < 0.0))
    return false;
  if (dp == dq)  // in the triangle's plane: the edge distances say how near it is
    return false;
  const DVec3 x = p + (q - p) * (dp / (dp - dq));
  // Inside when it is on the inner side of all three edges.
  for (int i = 0; i < 3; ++i) {
    const DVec3& a = t[static_cast<std::size_t>(i)];
    const DVec3& b = t[static_cast<std::size_t>((i + 1) % 3)];
    if (glm::dot(glm::cross(b - a, x - a), n) < 0.0)
      return false;
  }
  return true;
}

}  // namespace

double segmentTriangleDistance(DVec3 p, DVec3 q, const Triangle& t) {
  if (crosses(p, q, t))
    return 0.0;
  double best = std::min(pointTriangleDistance(p, t), pointTriangleDistance(q, t));
  for (int i = 0; i < 3; ++i) {
    best = std::min(best, segmentDistance(p, q, t[static_cast<std::size_t>(i)],
                                          t[static_cast<std::size_t>((i + 1) % 3)]));
  }
  return best;
}

double triangleDistance(const Triangle& a, const Triangle& b) {
  // Two triangles apart are nearest at a corner of one against the other or an edge against an
  // edge; when they meet, an edge of one passes through the other.
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const auto next = static_cast<std::size_t>((i + 1) % 3);
    best = std::min(best, segmentTriangleDistance(a[k], a[next], b));
    best = std::min(best, segmentTriangleDistance(b[k], b[next], a));
  }
  return best;
}

bool sweptSegmentBeyond(DVec3 from, DVec3 motion, DVec3 halfAxis, const Triangle& t, double reach) {
  // Most triangles a cast is handed lie wholly below or beside it: all four corners of the swept
  // parallelogram farther than `reach` on one side of the triangle's plane settle it cheaply.
  const DVec3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
  const double area = glm::length(n);
  if (area > 0.0) {
    const DVec3 unit = n / area;
    const DVec3 lo = from - halfAxis;
    const DVec3 side = halfAxis * 2.0;
    const double d[4] = {glm::dot(unit, lo - t[0]), glm::dot(unit, lo + side - t[0]),
                         glm::dot(unit, lo + motion - t[0]),
                         glm::dot(unit, lo + side + motion - t[0])};
    if (std::min({d[0], d[1], d[2], d[3]}) > reach || std::max({d[0], d[1], d[2], d[3]}) < -reach)
      return true;
  }
  return sweptSegmentDistance(from, motion, halfAxis, t) > reach;
}

double sweptSegmentDistance(DVec3 from, DVec3 motion, DVec3 halfAxis, const Triangle& t) {
  // The segment sweeps the parallelogram with corners from +- halfAxis and those plus motion.
  const DVec3 side = halfAxis * 2.0;
  const double sideLength = glm::length(side);
  const double motionLength = glm::length(motion);
  const double longest = std::max(sideLength, motionLength);
  const DVec3 lo = from - halfAxis;
  if (longest <= 0.0)
    return pointTriangleDistance(lo, t);
  const double width = glm::length(glm::cross(side, motion)) / longest;
  if (width < 1e-4) {
    // All but flat: every point of it lies within `width` of the segment spanned by its
    // corners along its longer side, so that segment's distance less the width is a lower bound.
    const DVec3 u = (sideLength >= motionLength ? side : motion) / longest;
    const DVec3 corners[4] = {lo, lo + side, lo + motion, lo + side + motion};
    double mn = 1e300, mx = -1e300;
    for (const DVec3& c : corners) {
      const double s = glm::dot(c - lo, u);
      mn = std::min(mn, s);
      mx = std::max(mx, s);
    }
    return std::max(0.0, segmentTriangleDistance(lo + u * mn, lo + u * mx, t) - width);
  }
  const Triangle first = {lo, lo + side, lo + side + motion};
  const Triangle second = {lo, lo + side + motion, lo + motion};
  return std::min(triangleDistance(first, t), triangleDistance(second, t));
}

}  // namespace platform::detail
