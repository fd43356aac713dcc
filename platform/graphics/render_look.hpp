#pragma once
// How each kind of visible thing looks to the render world: plain values copied from its
// component when that changes (the few things worked out from them, by the world when read).
// The front ends draw from these alone.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/fwd.hpp"

namespace platform {

// A primitive with its material.
struct MeshLook {
  PrimitiveShape shape{};
  bool castsShadows = true;
  std::shared_ptr<const Material> material;
  // From the material, by the world, whenever the material has changed.
  Color color = kColorWhite;
  bool patterned = false;    // it names a texture: drawn as a checker of its colour
  Vec2 patternOffset{0.0f};  // the main texture's offset
};

// One tree standing on a terrain: where, in the terrain's own space, and the cell it stands in
// (which sets its sway's phase).
struct TerrainTree {
  Vec3 base{0.0f};
  int column = 0;
  int row = 0;
};

// A strip of a terrain kept free of its trees: every point within `radius` of the segment from
// `from` to `to` (x and z in the terrain's own space; equal ends make a disc). A scene keeps its
// props, paths and set pieces clear of the trees this way.
struct TerrainClearing {
  Vec2 from{0.0f};
  Vec2 to{0.0f};
  float radius = 0.0f;
};

// A terrain's ground and the trees on it.
struct TerrainLook {
  std::shared_ptr<const Heightfield> grid;  // null: nothing to draw; a new grid is a new pointer
  Color lowColor = kColorWhite;
  Color highColor = kColorWhite;
  bool castsShadows = true;
  bool treesAndFoliage = true;
  int detailResolution = 0;
  // Metres the ground runs on past the grid's edge, rising into far hills, so the edge of the
  // map is never seen; 0 for none.
  float horizon = 0.0f;
  std::vector<TerrainClearing> clearings;
  // By the world: where its trees stand (none with trees off or no grid), and whether its wind
  // blows (the terrain carries a first child object, where the game keeps its wind).
  std::vector<TerrainTree> trees;
  bool wind = false;
};

struct LightLook {
  LightKind kind{};
  Color color = kColorWhite;
  float intensity = 1.0f;
  float range = 0.0f;
  bool castsShadows = false;
};

struct CameraLook {
  float ownFieldOfView = 60.0f;
  bool followsPlayerFieldOfView = false;
  float zoom = 1.0f;
  // By the world: the field of view in use (the player's, for a camera that follows it), narrowed
  // by the zoom.
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color clearColor = kColorBlack;
  float depth = 0.0f;
};

// The scene's fog and snowfall.
struct AirLook {
  Color fogColor = kColorWhite;
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  float snowfall = 0.0f;
  bool hasFog() const { return fogEnd > fogStart; }
};

struct ParticlesLook {
  bool playing = false;
  double startedAt = 0.0;  // game time of the last start
};

struct FigureLook {
  FigureActivity activity{};
  FigureUniform uniform{};
  double activitySince = 0.0;  // game time the figure began what it is doing (a fall takes time)
};

// A flat flash of light that faces the camera, drawn from `shownFrom` until `shownUntil` (game
// time): outside that it is not drawn at all.
struct BillboardLook {
  Color color = kColorWhite;
  float size = 0.3f;  // metres across
  double shownFrom = 0.0;
  double shownUntil = 0.0;
  bool shownAt(double time) const { return time >= shownFrom && time < shownUntil; }
};

// The kinds, in the order of RenderLook's alternatives.
enum class RenderKind : std::uint8_t {
  Mesh,
  Terrain,
  Light,
  Camera,
  Air,
  Particles,
  Figure,
  Billboard
};
inline constexpr std::size_t kRenderKinds = 8;

using RenderLook = std::variant<MeshLook, TerrainLook, LightLook, CameraLook, AirLook,
                                ParticlesLook, FigureLook, BillboardLook>;

inline RenderKind kindOf(const RenderLook& look) {
  return static_cast<RenderKind>(look.index());
}

}  // namespace platform
