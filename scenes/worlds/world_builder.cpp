#include "scenes/worlds/world_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "mission/edge_climb_trigger_activate.hpp"
#include "mission/fence_fader_script.hpp"
#include "mission/squad_member_setter.hpp"
#include "mission/tags.hpp"
#include "platform/ai/nav_mesh_surface.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/heightfield_collider.hpp"
#include "scenes/worlds/squad_muster.hpp"

namespace scenes {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr int kSamples = 81;  // per side
constexpr float kSpacing = 2.0f * kWorldHalfSize / static_cast<float>(kSamples - 1);
constexpr float kFenceRadius = 47.0f;
constexpr float kWallRadius = 60.0f;
constexpr int kFencePanels = 48;
constexpr int kFenceGapEvery = 6;  // every sixth panel of the ring is left out
// The edge field stands just inside the walls and hurts from this far in; a tripwire in each gap
// of the fence ring arms it.
constexpr float kFieldDepth = 2.0f;
constexpr float kFieldHeight = 18.0f;
constexpr Vec3 kTripwireSize{4.0f, 3.0f, 1.0f};
// The field's band: pieces along each wall, each at the ground's height there.
constexpr int kBandPieces = 20;
constexpr float kBandPiece = 2.0f * kWallRadius / static_cast<float>(kBandPieces);
constexpr float kBandHeight = 1.0f;
constexpr float kBandThickness = 0.25f;
constexpr platform::Color kFieldColor{0.35f, 0.80f, 1.0f, 0.4f};
// The first soldiers of a mission to stand on the field march as one squad.
constexpr int kSquadSize = 3;
// The ground runs on this far past the map's edge, under the haze, so no edge is ever seen.
constexpr float kHorizon = 1600.0f;
// Kept clear round the story's parked helicopter (its rotor is 9 m across) and along its road;
// trees also keep this far off the enemies' ways in.
constexpr float kHelicopterPad = 6.5f;
constexpr float kRoadHalfWidth = 2.0f;
constexpr float kPathHalfWidth = 2.0f;

// Our own small generator: the world must not draw from the engine's random source, so the
// fight's random sequence is the same whichever world is loaded.
class Placement {
 public:
  // The multiplier is odd, so under unsigned wraparound two different seeds never start from the
  // same state.
  explicit Placement(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float unit() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of this kind of generator repeat after few steps, so only the upper 24 are
    // used. A float holds 24 bits exactly, which keeps the result at 0 or above and strictly below
    // 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint32_t state_;
};

// Smooth value noise from a hash of the grid corner: hills that are the same on every run.
float hash(int x, int z, std::uint32_t seed) {
  // Half the map has negative corners; the casts wrap them in a defined way, and unsigned
  // arithmetic may overflow freely where signed arithmetic may not.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Eases 0 to 1 with no slope at either end, so noise cells join without creases and the hills
// start level with the flat ground; 0.25 gives 0.156.
float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

float valueNoise(float x, float z, std::uint32_t seed) {
  // floor and not a bare cast, which would round -0.5 to 0 and leave a negative fraction; floor
  // gives corner -1 and fraction 0.5.
  const int x0 = static_cast<int>(std::floor(x));
  const int z0 = static_cast<int>(std::floor(z));
  const float fx = smooth(x - static_cast<float>(x0));
  const float fz = smooth(z - static_cast<float>(z0));
  const float a = hash(x0, z0, seed), b = hash(x0 + 1, z0, seed);
  const float c = hash(x0, z0 + 1, seed), d = hash(x0 + 1, z0 + 1, seed);
  // Blends along x on the two z edges of the cell, then between those two results along z. The
  // corner values lie in 0 to 1, so the noise does too.
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

float heightFormula(const WorldLayout& layout, float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  if (r <= kFlatRadius)
    return 0.0f;
  // Measured along a radius, so the corners of the square map, about 90 metres out, would pass 1
  // without the cap.
  const float rise = std::min(1.0f, (r - kFlatRadius) / (kWorldHalfSize - kFlatRadius));
  // Broad shapes 14 metres across plus finer ones of 6; the weights add up to 1, which keeps n in
  // 0 to 1. The shifted seed stops the second layer from repeating the first.
  const float n = 0.6f * valueNoise(x / 14.0f, z / 14.0f, layout.seed) +
                  0.4f * valueNoise(x / 6.0f, z / 6.0f, layout.seed + 7u);
  // Noise touches only 45 percent of the height, so the ring of hills has no gaps. At r = 53 the
  // rise is 0.5, and hills of 9 metres stand between 2.5 and 4.5 there.
  return layout.look.hillHeight * smooth(rise) * (0.55f + 0.45f * n);
}

platform::Heightfield makeHeightfield(const WorldLayout& layout) {
  platform::Heightfield grid;
  grid.columns = kSamples;
  grid.rows = kSamples;
  grid.spacing = kSpacing;
  grid.heights.resize(static_cast<std::size_t>(kSamples * kSamples));
  for (int r = 0; r < kSamples; ++r) {
    for (int c = 0; c < kSamples; ++c) {
      const float x = -kWorldHalfSize + static_cast<float>(c) * kSpacing;
      const float z = -kWorldHalfSize + static_cast<float>(r) * kSpacing;
      // Row by row, with columns along x and rows along z, both from the -64 corner; terrain()
      // shifts its object to that same corner.
      grid.heights[static_cast<std::size_t>(r * kSamples + c)] = heightFormula(layout, x, z);
    }
  }
  return grid;
}

std::vector<Vec2> gameplayPoints(const WorldLayout& layout) {
  std::vector<Vec2> out;
  // Clearance is measured on the ground, so the height is dropped. The helicopter's start is not
  // among the points, as it lies in the air beyond the map's edge.
  auto add = [&out](const Vec3& p) { out.push_back({p.x, p.z}); };
  std::for_each(layout.startPoints.begin(), layout.startPoints.end(), add);
  std::for_each(layout.spawnPoints.begin(), layout.spawnPoints.end(), add);
  std::for_each(layout.bombPoints.begin(), layout.bombPoints.end(), add);
  std::for_each(layout.healthPoints.begin(), layout.healthPoints.end(), add);
  return out;
}

// A placed prop as a circle. Buildings and cover use half their diagonal, so the circle holds
// whatever yaw they get.
struct Footprint {
  Vec2 centre;
  float radius;
};

// A strip kept free: within `radius` of the segment from `from` to `to` (a disc when they meet).
struct Clearing {
  Vec2 from;
  Vec2 to;
  float radius;

  float distance(Vec2 p) const {
    const Vec2 along = to - from;
    const float length2 = glm::dot(along, along);
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(p - from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, from + along * t) - radius;
  }
};

Vec2 flat(Vec3 p) {
  return {p.x, p.z};
}

// What every prop keeps off: the story's helicopter pad and its road.
std::vector<Clearing> setPieces(const WorldLayout& layout) {
  const Vec2 road = flat(layout.meetPoint);
  return {{flat(layout.parkedHelicopter), flat(layout.parkedHelicopter), kHelicopterPad},
          {road - Vec2(6.0f, 0.0f), road + Vec2(6.0f, 0.0f), kRoadHalfWidth}};
}

// What trees keep off besides: the ways the enemies come in, from each spawn point to the middle
// of the landing spots and on to the battlefield's middle.
std::vector<Clearing> paths(const WorldLayout& layout) {
  Vec2 landing{0.0f};
  for (const Vec3& start : layout.startPoints)
    landing += flat(start) / static_cast<float>(layout.startPoints.size());
  std::vector<Clearing> out{{landing, Vec2(0.0f), kPathHalfWidth}};
  for (const Vec3& spawn : layout.spawnPoints)
    out.push_back({flat(spawn), landing, kPathHalfWidth});
  return out;
}

class Builder {
 public:
  Builder(platform::Engine& engine, const WorldLayout& layout)
      : engine_(engine),
        layout_(layout),
        place_(layout.seed),
        points_(gameplayPoints(layout)),
        setPieces_(setPieces(layout)),
        paths_(paths(layout)) {
    auto material = [](const char* name, platform::Color c) {
      return std::make_shared<platform::Material>(name, c);
    };
    building_ = material("Building", layout.look.building);
    roof_ = material("Roof", layout.look.roof);
    cover_ = material("Cover", layout.look.cover);
    foliage_ = material("Foliage", layout.look.foliage);
    trunk_ = material("Trunk", {0.36f, 0.25f, 0.16f, 1.0f});
    fence_ = material("Fence", {0.50f, 0.50f, 0.48f, 1.0f});
  }

  platform::SceneObject& build() {
    platform::SceneObject& root = engine_.createObject("World");
    terrain(root);
    sun(root);
    for (int i = 0; i < layout_.look.buildings; ++i)
      building(root, i);
    for (int i = 0; i < layout_.look.covers; ++i)
      cover(root, i);
    for (int i = 0; i < layout_.look.trees; ++i)
      tree(root, i);
    fenceRing(root);
    edgeWalls(root);
    edgeField(root);
    squadPost(root);
    navigation(root);
    keepTreesClear();
    return root;
  }

 private:
  // A spot at a radius between lo and hi whose footprint keeps clear of the gameplay points, the
  // story's set pieces, the props placed so far and (for a tree) the enemies' ways in; false
  // after enough tries (the prop is left out).
  bool findSpot(float lo, float hi, float footprint, Vec2& out, bool offPaths = false) {
    const auto off = [&](const std::vector<Clearing>& strips, Vec2 p) {
      return std::all_of(strips.begin(), strips.end(),
                         [&](const Clearing& c) { return c.distance(p) > footprint; });
    };
    for (int attempt = 0; attempt < 60; ++attempt) {
      const float a = place_.range(0.0f, 2.0f * std::numbers::pi_v<float>);
      const float r = place_.range(lo, hi);
      const Vec2 p{r * std::cos(a), r * std::sin(a)};
      const bool clear =
          std::all_of(points_.begin(), points_.end(),
                      [&](Vec2 q) { return glm::distance(p, q) > footprint + kPointClearance; }) &&
          std::all_of(taken_.begin(), taken_.end(),
                      [&](const Footprint& f) {
                        return glm::distance(p, f.centre) > footprint + f.radius + 1.5f;
                      }) &&
          off(setPieces_, p) && (!offPaths || off(paths_, p));
      if (clear) {
        taken_.push_back({p, footprint});
        out = p;
        return true;
      }
    }
    return false;
  }

  platform::SceneObject& box(platform::SceneObject& parent, std::string name, Vec3 centre,
                             Vec3 size, float yawDegrees,
                             const std::shared_ptr<platform::Material>& material) {
    platform::SceneObject& o = parent.createChild(std::move(name));
    o.setLocalPosition(centre);
    o.setLocalRotation(platform::quatFromEuler({0.0f, yawDegrees, 0.0f}));
    // The size is the object's scale, so children of a box are placed and sized in fractions of
    // it, as the roof in building() is.
    o.setLocalScale(size);
    o.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, material);
    o.addComponent<platform::BoxCollider>();
    return o;
  }

  // The enemies walk the battlefield inside the fence: baked once the world's colliders and the
  // mission's layout are in place (the world starts a frame after the gameplay scene).
  void navigation(platform::SceneObject& root) {
    auto& surface = root.createChild("Navigation").addComponent<platform::NavMeshSurface>();
    surface.settings.cellSize = 0.3f;
    surface.settings.useBounds = true;
    // 48 metres, one past the fence ring. The bounds form a square, so their corners still take in
    // some of the slopes.
    constexpr float kReach = kFlatRadius + 6.0f;
    surface.settings.boundsMin = {-kReach, -2.0f, -kReach};
    surface.settings.boundsMax = {kReach, 8.0f, kReach};
  }

  void terrain(platform::SceneObject& root) {
    platform::SceneObject& ground = root.createChild("Terrain");
    ground.setLocalPosition({-kWorldHalfSize, 0.0f, -kWorldHalfSize});
    platform::Heightfield grid = makeHeightfield(layout_);
    ground.addComponent<platform::HeightfieldCollider>().setSpacing(kSpacing);
    ground.getComponent<platform::HeightfieldCollider>()->setHeights(kSamples, kSamples,
                                                                     grid.heights);
    auto& t = ground.addComponent<platform::Terrain>();
    t.setHeightfield(std::move(grid));
    t.setDrawTreesAndFoliage(true);
    t.setColors(layout_.look.ground, layout_.look.hills);
    t.setHorizon(kHorizon);
    terrain_ = platform::Ref<platform::Terrain>(t);
  }

  // The terrain's own trees on the slopes keep off everything built: the fence ring, the edge
  // field's band along the walls, every prop, the set pieces and the ways in.
  void keepTreesClear() {
    std::vector<platform::TerrainClearing> clear;
    const Vec2 origin{-kWorldHalfSize, -kWorldHalfSize};  // the terrain's own corner
    const auto add = [&](Vec2 from, Vec2 to, float radius) {
      clear.push_back({from - origin, to - origin, radius});
    };
    for (int i = 0; i < kFencePanels; ++i) {
      const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kFencePanels;
      const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kFencePanels;
      add(kFenceRadius * Vec2(std::cos(a0), std::sin(a0)),
          kFenceRadius * Vec2(std::cos(a1), std::sin(a1)), 1.5f);
    }
    const float band = kWallRadius - 0.5f - kFieldDepth / 2.0f;
    for (const Vec2 corner : {Vec2(1.0f, 1.0f), Vec2(1.0f, -1.0f)}) {
      add(Vec2(-band, band * corner.y), Vec2(band, band * corner.y), 1.5f);
      add(Vec2(band * corner.y, -band), Vec2(band * corner.y, band), 1.5f);
    }
    for (const Footprint& f : taken_)
      add(f.centre, f.centre, f.radius + 1.0f);
    for (const std::vector<Clearing>* strips : {&setPieces_, &paths_}) {
      for (const Clearing& c : *strips)
        add(c.from, c.to, c.radius);
    }
    if (platform::Terrain* t = terrain_.get())
      t->setTreeClearings(std::move(clear));
  }

  void sun(platform::SceneObject& root) {
    platform::SceneObject& o = root.createChild("Sun");
    o.setLocalRotation(platform::quatFromEuler(layout_.look.sunEulerDegrees));
    auto& light = o.addComponent<platform::Light>(platform::LightKind::Directional);
    light.setColor(layout_.look.sun);
    light.setIntensity(layout_.look.snow ? 0.9f : 1.1f);
    light.setCastsShadows(true);
  }

  void building(platform::SceneObject& root, int i) {
    const Vec3 size{place_.range(6.0f, 10.0f), place_.range(3.5f, 7.0f), place_.range(6.0f, 9.0f)};
    Vec2 at;
    if (!findSpot(16.0f, 38.0f, 0.5f * std::hypot(size.x, size.z), at))
      return;
    // The quarter turn first, then the jitter: the two operands of + may be worked out in
    // either order, which would give another layout for the same seed with another compiler.
    const float quarters = std::round(place_.range(0.0f, 3.99f));
    const float yaw = quarters * 90.0f + place_.range(-10.0f, 10.0f);
    platform::SceneObject& house = box(root, "Building" + std::to_string(i),
                                       {at.x, size.y / 2.0f, at.y}, size, yaw, building_);
    house.setTag("Untagged");
    // A flat roof slab in the battlefield's roof colour, wider than the walls, for the outline.
    box(house, "Roof", {0.0f, 0.55f, 0.0f}, {1.08f, 0.1f, 1.08f}, 0.0f, roof_);
  }

  void cover(platform::SceneObject& root, int i) {
    const bool wall = place_.unit() < 0.5f;
    const Vec3 size = wall ? Vec3{3.2f, 1.1f, 0.8f} : Vec3{1.3f, 1.3f, 1.3f};
    Vec2 at;
    if (!findSpot(6.0f, 36.0f, 0.5f * std::hypot(size.x, size.z), at))
      return;
    box(root, (wall ? "Sandbags" : "Crate") + std::to_string(i), {at.x, size.y / 2.0f, at.y}, size,
        place_.range(0.0f, 180.0f), cover_);
  }

  void tree(platform::SceneObject& root, int i) {
    Vec2 at;
    if (!findSpot(20.0f, 44.0f, 1.2f, at, true))
      return;
    const float height = place_.range(3.0f, 5.5f);
    platform::SceneObject& trunk = root.createChild("Tree" + std::to_string(i));
    trunk.setLocalPosition({at.x, height / 2.0f, at.y});
    trunk.setLocalScale({0.4f, height, 0.4f});
    trunk.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Cylinder, trunk_);
    trunk.addComponent<platform::CapsuleCollider>(0.5f, 1.0f);
    platform::SceneObject& crown = trunk.createChild("Crown");
    crown.setLocalPosition({0.0f, 0.6f, 0.0f});
    crown.setLocalScale({6.0f, 0.6f, 6.0f});
    crown.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Sphere, foliage_);
  }

  // Fence panels on a ring between the battlefield and the hills, with a gap every few panels.
  void fenceRing(platform::SceneObject& root) {
    platform::SceneObject& ring = root.createChild("FenceRing");
    for (int i = 0; i < kFencePanels; ++i) {
      if (i % kFenceGapEvery == 0)
        continue;
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kFencePanels;
      const Vec3 at{kFenceRadius * std::cos(a), 1.0f, kFenceRadius * std::sin(a)};
      const float yaw = -a * 180.0f / std::numbers::pi_v<float> + 90.0f;
      box(ring, "Panel" + std::to_string(i), at, {6.0f, 2.0f, 0.15f}, yaw, fence_);
    }
  }

  // Invisible walls keep everyone on the map.
  void edgeWalls(platform::SceneObject& root) {
    platform::SceneObject& edge = root.createChild("Edge");
    const float h = 30.0f;
    // Centre and size of each wall: 120 metres long, so the four meet at the corners, and 30 high.
    const Vec3 walls[4][2] = {{{0, h / 2, kWallRadius}, {2 * kWallRadius, h, 1}},
                              {{0, h / 2, -kWallRadius}, {2 * kWallRadius, h, 1}},
                              {{kWallRadius, h / 2, 0}, {1, h, 2 * kWallRadius}},
                              {{-kWallRadius, h / 2, 0}, {1, h, 2 * kWallRadius}}};
    for (int i = 0; i < 4; ++i) {
      platform::SceneObject& w = edge.createChild("Wall" + std::to_string(i));
      w.setLocalPosition(walls[i][0]);
      w.setLocalScale(walls[i][1]);
      w.addComponent<platform::BoxCollider>();
    }
  }

  // A translucent field along each wall that throbs and hurts whoever walks into it. Its four
  // triggers, tagged "Fence", start switched off; the gap of the fence ring that faces each wall
  // carries a tripwire that switches that side on, so the field is live for whoever has slipped
  // out of the battlefield that way, and from then on every entry into it hurts.
  void edgeField(platform::SceneObject& root) {
    platform::SceneObject& field = root.createChild("EdgeField");
    auto glow = std::make_shared<platform::Material>("EdgeField", kFieldColor);
    field.addComponent<game::FenceFaderScript>().enemyMaterial = glow;
    constexpr float kInner = kWallRadius - 0.5f;  // the walls' inner face
    constexpr float kSpan = 2.0f * kWallRadius;
    std::array<platform::Ref<platform::BoxCollider>, 4> sides;
    for (int i = 0; i < 4; ++i) {
      // North, south, east, west.
      const bool alongX = i < 2;
      const float out = (i % 2 == 0) ? 1.0f : -1.0f;
      const float middle = kInner - kFieldDepth / 2.0f;
      platform::SceneObject& side = field.createChild("Field" + std::to_string(i));
      side.setTag(std::string(game::kFenceTag));
      side.setLocalPosition(alongX ? Vec3{0.0f, kFieldHeight / 2.0f, out * middle}
                                   : Vec3{out * middle, kFieldHeight / 2.0f, 0.0f});
      const auto size = [alongX](float depth) {
        return alongX ? Vec3{kSpan, kFieldHeight, depth} : Vec3{depth, kFieldHeight, kSpan};
      };
      auto& zone = side.addComponent<platform::BoxCollider>(size(kFieldDepth));
      zone.setTrigger(true);
      zone.setEnabled(false);
      sides[static_cast<std::size_t>(i)] = zone;
      // What shows of it is a glowing band at waist height that follows the ground along the
      // wall: a small strip of the screen, so its quick throb never flashes the whole view.
      for (int k = 0; k < kBandPieces; ++k) {
        const float along = -kWallRadius + (static_cast<float>(k) + 0.5f) * kBandPiece;
        const Vec2 at = alongX ? Vec2{along, out * middle} : Vec2{out * middle, along};
        platform::SceneObject& band = side.createChild("Band" + std::to_string(k));
        band.setPosition({at.x, heightFormula(layout_, at.x, at.y) + kBandHeight, at.y});
        band.setLocalScale(alongX ? Vec3{kBandPiece, kBandThickness, 0.1f}
                                  : Vec3{0.1f, kBandThickness, kBandPiece});
        band.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, glow)
            .setCastShadows(false);
      }
    }
    // The gaps due north, south, east and west; a wire costs a test every physics step, so the
    // corner gaps go without.
    for (int i = 0; i < kFencePanels; i += kFencePanels / 4) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kFencePanels;
      const Vec2 at{kFenceRadius * std::cos(a), kFenceRadius * std::sin(a)};
      // The tripwire floats just clear of the ground, or the ground itself would trip it.
      const float floor = highestGround(at, 4.0f) + 0.1f;
      platform::SceneObject& wire =
          field.createChild("Tripwire" + std::to_string(i / (kFencePanels / 4)));
      wire.setLocalPosition({at.x, floor + kTripwireSize.y / 2.0f, at.y});
      wire.setLocalRotation(
          platform::quatFromEuler({0.0f, -a * 180.0f / std::numbers::pi_v<float> + 90.0f, 0.0f}));
      wire.addComponent<platform::BoxCollider>(kTripwireSize).setTrigger(true);
      const std::size_t side =
          std::abs(at.y) >= std::abs(at.x) ? (at.y > 0.0f ? 0u : 1u) : (at.x > 0.0f ? 2u : 3u);
      wire.addComponent<game::EdgeClimbTriggerActivate>().triggerToActivate = sides[side];
    }
  }

  // The highest point of the ground's grid within `reach` of (x, z): the ground between the grid's
  // points is never higher than they are.
  float highestGround(Vec2 at, float reach) const {
    const auto index = [](float v) {
      return std::clamp(static_cast<int>((v + kWorldHalfSize) / kSpacing), 0, kSamples - 1);
    };
    const float span = reach + kSpacing;
    float top = 0.0f;
    for (int r = index(at.y - span); r <= index(at.y + span) + 1 && r < kSamples; ++r) {
      for (int c = index(at.x - span); c <= index(at.x + span) + 1 && c < kSamples; ++c) {
        const Vec2 p{-kWorldHalfSize + static_cast<float>(c) * kSpacing,
                     -kWorldHalfSize + static_cast<float>(r) * kSpacing};
        if (glm::distance(p, at) <= span)
          top = std::max(top, heightFormula(layout_, p.x, p.y));
      }
    }
    return top;
  }

  // The squad of the mission's first soldiers: a hidden post with the setter, and the muster
  // that names them and shows it.
  void squadPost(platform::SceneObject& root) {
    platform::SceneObject& post = root.createChild("SquadPost");
    post.setActive(false);
    auto& setter = post.addComponent<game::SquadMemberSetter>();
    auto& muster = root.createChild("SquadMuster").addComponent<SquadMuster>();
    muster.post = post;
    muster.setter = setter;
    muster.size = kSquadSize;
  }

  platform::Engine& engine_;
  const WorldLayout& layout_;
  Placement place_;
  std::vector<Vec2> points_;
  std::vector<Clearing> setPieces_;
  std::vector<Clearing> paths_;
  std::vector<Footprint> taken_;
  platform::Ref<platform::Terrain> terrain_;
  std::shared_ptr<platform::Material> building_, roof_, cover_, foliage_, trunk_, fence_;
};

}  // namespace

// Evaluates the formula directly, so no world has to be loaded. Between the terrain's samples the
// result can differ slightly from the built surface.
float worldGroundHeight(const WorldLayout& layout, float x, float z) {
  return heightFormula(layout, x, z);
}

platform::SceneObject& buildWorld(platform::Engine& engine, const WorldLayout& layout) {
  return Builder(engine, layout).build();
}

void registerWorlds(platform::Engine& engine, int firstBuildIndex) {
  for (int i = 0; i < kWorldCount; ++i) {
    const WorldLayout& layout = worldLayouts()[static_cast<std::size_t>(i)];
    // The captured reference outlives this loop because worldLayouts() hands out a static table.
    engine.scenes().registerScene(std::string(layout.sceneName), firstBuildIndex + i,
                                  [&layout](platform::Engine& e) { buildWorld(e, layout); });
  }
}

}  // namespace scenes
