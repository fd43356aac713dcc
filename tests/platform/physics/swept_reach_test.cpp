// The exact distances that decide which terrain triangles a capsule's cast may skip: a distance
// too large would skip a triangle the cast stops at, so each is checked against a dense sampling
// of both shapes, which can only overestimate it, by no more than its spacing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <random>

#include "platform/physics/internal/swept_reach.hpp"

namespace platform::detail {
namespace {

constexpr int kSteps = 24;

DVec3 onTriangle(const Triangle& t, int i, int j) {
  const double u = static_cast<double>(i) / kSteps;
  const double v = static_cast<double>(j) / kSteps;
  return t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * v;
}

// The least distance between sampled points of the swept parallelogram and of the triangle,
// and how far a point of either can be from the nearest sample.
double sampledDistance(DVec3 from, DVec3 motion, DVec3 halfAxis, const Triangle& t, double& slack) {
  double best = 1e300;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; i + j <= kSteps; ++j) {
      const DVec3 q = onTriangle(t, i, j);
      for (int a = 0; a <= kSteps; ++a) {
        for (int b = 0; b <= kSteps; ++b) {
          const DVec3 p = from + halfAxis * (2.0 * a / kSteps - 1.0) + motion * (1.0 * b / kSteps);
          best = std::min(best, glm::length(p - q));
        }
      }
    }
  }
  const double triSide = std::max({glm::length(t[1] - t[0]), glm::length(t[2] - t[0])});
  slack = (2.0 * glm::length(halfAxis) + glm::length(motion) + 2.0 * triSide) / kSteps;
  return best;
}

TEST(SweptReach, DistancesOfKnownLayouts) {
  const Triangle ground = {DVec3(-1, 0, -1), DVec3(-1, 0, 1), DVec3(1, 0, 0)};
  struct Case {
    const char* what;
    DVec3 from, motion, halfAxis;
    double distance;
  };
  const Case cases[] = {
      {"upright, standing above it", {0, 1.5, 0}, {0, 0, 0}, {0, 0.5, 0}, 1.0},
      {"falling onto it", {0, 3, 0}, {0, -2.5, 0}, {0, 0.5, 0}, 0.0},
      {"walking over it", {-3, 0.7, 0}, {6, 0, 0}, {0, 0.5, 0}, 0.2},
      {"walking past its far corner", {2, 0.5, -3}, {0, 0, 6}, {0, 0.5, 0}, 1.0},
      {"lying flat, sliding down onto it", {0, 2, 0}, {0, -1, 0}, {0.5, 0, 0}, 1.0},
      {"a still sphere beside it", {-1, 0, 3}, {0, 0, 0}, {0, 0, 0}, 2.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sweptSegmentDistance(c.from, c.motion, c.halfAxis, ground), c.distance, 1e-9)
        << c.what;
  EXPECT_NEAR(triangleDistance(ground, {DVec3(0, 2, 0), DVec3(0, 3, 1), DVec3(0, 3, -1)}), 2.0,
              1e-9);
  EXPECT_EQ(segmentTriangleDistance(DVec3(0, -1, 0), DVec3(0, 1, 0), ground), 0.0) << "through it";
}

TEST(SweptReach, NeverMoreThanTheNearestSampledPointsAndTheQuickAnswerAgrees) {
  std::mt19937 dice(7);
  std::uniform_real_distribution<double> spread(-2.0, 2.0);
  auto point = [&] { return DVec3(spread(dice), spread(dice), spread(dice)); };
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    const Triangle t = {point(), point(), point()};
    const DVec3 from = point();
    // Upright, tilted, flat on the motion and point-like capsules; still, slow and long moves.
    const DVec3 halfAxis = n % 4 == 0 ? DVec3(0, 0.5, 0) : n % 4 == 1 ? point() * 0.3 : DVec3(0);
    const DVec3 motion = n % 3 == 0 ? DVec3(0) : n % 3 == 1 ? point() * 0.05 : point();
    double slack = 0.0;
    const double sampled = sampledDistance(from, motion, halfAxis, t, slack);
    const double exact = sweptSegmentDistance(from, motion, halfAxis, t);
    EXPECT_LE(exact, sampled + 1e-9);
    EXPECT_GE(exact, sampled - slack);
    for (double reach : {exact * 0.5, exact + 1e-3})
      EXPECT_EQ(sweptSegmentBeyond(from, motion, halfAxis, t, reach), exact > reach) << reach;
  }
}

}  // namespace
}  // namespace platform::detail
