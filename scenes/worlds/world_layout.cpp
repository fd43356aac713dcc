/*
 * Supplies the five battlefields as a constant table, built on the first request and shared by
 * reference from then on. Circles around the origin give the health packs, the bombs and two sets
 * of spawn points, and spawn points too near the landing are dropped before the table is stored.
 * worldLayout picks its entry from worldLayouts, which runs makeLayouts once.
 */
#include "scenes/worlds/world_layout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes {

namespace {

using platform::Color;
using platform::Vec3;

// `count` points on a ring around the battlefield's centre, starting at `phaseDegrees`.
std::vector<Vec3> ring(int count, float radius, float phaseDegrees) {
  // The angle runs from +x towards +z in steps of 360 / count, so the last point stops one step
  // short of the first and none is doubled. ring(3, 12, 30) gives 30, 150 and 270 degrees, the
  // first at about (10.4, 0, 6). A count of zero gives an empty list.
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) {
    const float a = (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
                    std::numbers::pi_v<float> / 180.0f;
    out.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
  }
  return out;
}

// The spawn points at least `minimum` metres from every start point: soldiers that gathered
// under the hidden spawner during the drop all appear at the landing, and one standing at the
// landing zone would shoot the player before the screen has faded in.
std::vector<Vec3> awayFrom(const std::array<Vec3, 4>& starts, std::vector<Vec3> points,
                           float minimum) {
  // One start point that is too near is enough to drop a spawn point; height is ignored, and a
  // point at exactly `minimum` stays. In the first world the outer ring's point at x/z (0, -28)
  // lies about 8.2 m from the start at (-2, -36) and goes, leaving 13 of 14. The survivors keep
  // their order, so the far ring still comes first.
  std::erase_if(points, [&](Vec3 p) {
    return std::any_of(starts.begin(), starts.end(),
                       [&](Vec3 s) { return std::hypot(p.x - s.x, p.z - s.z) < minimum; });
  });
  return points;
}

// `a` is a copy that grows, so its points come first in the result and the caller's list is
// untouched.
std::vector<Vec3> join(std::vector<Vec3> a, const std::vector<Vec3>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The players land near the south edge of the battlefield and fight their way north; the
// enemies come from two rings, the far one first in the table so early spawns keep a distance.
std::array<WorldLayout, kWorldCount> makeLayouts() {
  // Metres. The outer rings have radii of 28 to 30 and the starts lie about 35 from the centre, so
  // without this clearance an enemy could appear within 10 m of a player.
  constexpr float kLandingClearance = 15.0f;
  const std::array<Vec3, 4> starts = {Vec3{-6, 0, -34}, Vec3{-2, 0, -36}, Vec3{2, 0, -36},
                                      Vec3{6, 0, -34}};
  // The order is the mode index, so moving an entry gives a mode another battlefield.
  // parkedHelicopter and meetPoint keep the defaults of WorldLayout in all five. If kWorldCount
  // grew without a new entry here, the code would still compile and the extra world would be an
  // empty layout.
  return {{
      {.sceneName = "EnvironmentFree",
       .seed = 11,
       .look = {.ground = {0.47f, 0.60f, 0.28f, 1.0f},
                .hills = {0.60f, 0.56f, 0.30f, 1.0f},
                .building = {0.84f, 0.74f, 0.58f, 1.0f},
                .roof = {0.66f, 0.34f, 0.22f, 1.0f},
                .cover = {0.58f, 0.44f, 0.27f, 1.0f},
                .foliage = {0.24f, 0.46f, 0.18f, 1.0f},
                .sun = {1.0f, 0.93f, 0.80f, 1.0f},
                .sunEulerDegrees = {50.0f, -30.0f, 0.0f},
                .hillHeight = 9.0f,
                .buildings = 4,
                .covers = 14,
                .trees = 30},
       .startPoints = starts,
       .spawnPoints =
           awayFrom(starts, join(ring(8, 28.0f, 90.0f), ring(6, 18.0f, 60.0f)), kLandingClearance),
       .bombPoints = {},
       .healthPoints = ring(3, 12.0f, 30.0f),
       .helicopterStart = {0.0f, 40.0f, -70.0f}},
      {.sceneName = "EnvironmentSimple",
       .seed = 23,
       .look = {.ground = {0.86f, 0.71f, 0.46f, 1.0f},
                .hills = {0.80f, 0.56f, 0.34f, 1.0f},
                .building = {0.90f, 0.80f, 0.62f, 1.0f},
                .roof = {0.72f, 0.42f, 0.26f, 1.0f},
                .cover = {0.56f, 0.46f, 0.34f, 1.0f},
                .foliage = {0.48f, 0.52f, 0.22f, 1.0f},
                .sun = {1.0f, 0.90f, 0.72f, 1.0f},
                .sunEulerDegrees = {60.0f, 20.0f, 0.0f},
                .hillHeight = 6.0f,
                .buildings = 7,
                .covers = 16,
                .trees = 8},
       .startPoints = starts,
       .spawnPoints =
           awayFrom(starts, join(ring(8, 30.0f, 100.0f), ring(6, 20.0f, 70.0f)), kLandingClearance),
       .bombPoints = {},
       .healthPoints = ring(3, 14.0f, 10.0f),
       .helicopterStart = {20.0f, 42.0f, -70.0f}},
      {.sceneName = "EnvironmentKiller",
       .seed = 37,
       .look = {.ground = {0.56f, 0.53f, 0.43f, 1.0f},
                .hills = {0.54f, 0.45f, 0.36f, 1.0f},
                .building = {0.66f, 0.62f, 0.56f, 1.0f},
                .roof = {0.46f, 0.34f, 0.28f, 1.0f},
                .cover = {0.42f, 0.44f, 0.30f, 1.0f},
                .foliage = {0.30f, 0.40f, 0.20f, 1.0f},
                .sun = {1.0f, 0.94f, 0.86f, 1.0f},
                .sunEulerDegrees = {45.0f, 60.0f, 0.0f},
                .hillHeight = 7.0f,
                .buildings = 6,
                .covers = 18,
                .trees = 12},
       .startPoints = starts,
       .spawnPoints =
           awayFrom(starts, join(ring(8, 29.0f, 80.0f), ring(6, 19.0f, 50.0f)), kLandingClearance),
       .bombPoints = ring(6, 10.0f, 15.0f),
       .healthPoints = ring(3, 15.0f, 45.0f),
       .helicopterStart = {-20.0f, 40.0f, -70.0f}},
      {.sceneName = "EnvironmentHard",
       .seed = 41,
       .look = {.ground = {0.94f, 0.94f, 0.96f, 1.0f},
                .hills = {0.86f, 0.87f, 0.92f, 1.0f},
                .building = {0.56f, 0.40f, 0.30f, 1.0f},
                .roof = {0.90f, 0.90f, 0.94f, 1.0f},
                .cover = {0.44f, 0.34f, 0.26f, 1.0f},
                .foliage = {0.18f, 0.33f, 0.24f, 1.0f},
                .sun = {1.0f, 0.95f, 0.90f, 1.0f},
                .sunEulerDegrees = {30.0f, -60.0f, 0.0f},
                .hillHeight = 12.0f,
                .buildings = 3,
                .covers = 14,
                .trees = 36,
                .snow = true},
       .startPoints = starts,
       .spawnPoints =
           awayFrom(starts, join(ring(8, 28.0f, 110.0f), ring(6, 18.0f, 40.0f)), kLandingClearance),
       .bombPoints = {},
       .healthPoints = ring(3, 13.0f, 60.0f),
       .helicopterStart = {0.0f, 45.0f, -72.0f}},
      {.sceneName = "EnvironmentExpert",
       .seed = 53,
       .look = {.ground = {0.50f, 0.46f, 0.31f, 1.0f},
                .hills = {0.58f, 0.42f, 0.31f, 1.0f},
                .building = {0.70f, 0.60f, 0.50f, 1.0f},
                .roof = {0.50f, 0.28f, 0.22f, 1.0f},
                .cover = {0.46f, 0.38f, 0.28f, 1.0f},
                .foliage = {0.26f, 0.36f, 0.18f, 1.0f},
                .sun = {1.0f, 0.78f, 0.58f, 1.0f},
                .sunEulerDegrees = {25.0f, 40.0f, 0.0f},
                .hillHeight = 14.0f,
                .buildings = 8,
                .covers = 20,
                .trees = 24},
       .startPoints = starts,
       .spawnPoints =
           awayFrom(starts, join(ring(10, 30.0f, 90.0f), ring(8, 20.0f, 65.0f)), kLandingClearance),
       .bombPoints = {},
       .healthPoints = ring(4, 14.0f, 20.0f),
       .helicopterStart = {25.0f, 45.0f, -72.0f}},
  }};
}

}  // namespace

const std::array<WorldLayout, kWorldCount>& worldLayouts() {
  // Built on the first call, and C++ guarantees a single construction even when threads race for
  // it. References into the table stay valid until static objects are destroyed at exit.
  static const std::array<WorldLayout, kWorldCount> kLayouts = makeLayouts();
  return kLayouts;
}

const WorldLayout& worldLayout(int index) {
  // The range test comes before the cast, since -1 as a size_t would be a huge index and
  // operator[] need not check it. Both -1 and 5 end at entry 0.
  return worldLayouts()[index >= 0 && index < kWorldCount ? static_cast<std::size_t>(index) : 0];
}

}  // namespace scenes
