#pragma once
// What one frame of the 3D scene draws, worked out from the render world without GL: the camera
// that is seen (the last in draw order), the sun, the air, and every item to draw (mesh renderers,
// terrains and their trees, sparks, soldiers' parts, snowflakes) with its mesh, place and colour,
// and the flashes (billboards) showing at that moment;
// then, for a pass, which of them stand in its frustum and in which order they go. The GL renderer
// draws exactly this, and tests read it without a window.

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/render/render_settings.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/graphics/render_look.hpp"
#include "platform/graphics/render_proxy_id.hpp"

namespace app {

// A mesh the renderer keeps on the GPU, named by what it is rather than by where it is kept: a
// primitive, fine or coarse, a snowflake, or a chunk of the ground of the terrain with that
// proxy.
struct MeshKey {
  enum class Source : std::uint8_t { Primitive, CoarsePrimitive, Flake, Terrain };
  Source source = Source::Primitive;
  platform::PrimitiveShape shape{};
  platform::RenderProxyId terrain;
  std::uint16_t chunk = 0;  // of the terrain's ground (see terrainChunks)

  friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};

struct SceneItem {
  MeshKey mesh;
  std::optional<MeshKey> coarse;  // the same shape cut coarser, for far off and shadows
  platform::Mat4 model{1.0f};
  platform::Color color;
  platform::Color color2;  // what its faces blend to (a terrain's high ground)
  platform::Vec2 patternOffset{0.0f};
  bool patterned = false;
  bool castsShadow = false;
  bool ground = false;  // drawn after what stands on it
  bool unlit = false;   // its own colour, fogged, with no light or shadow (snowflakes)
  // Drawn at any distance, only near the eye (within kCoarseDistance of `anchor`), only beyond
  // it, or never but in the shadow pass.
  enum class Detail : std::uint8_t { Always, Near, Far, ShadowOnly };
  Detail detail = Detail::Always;
  platform::Vec3 centre{0.0f};  // of a sphere round it in the world
  float radius = 0.0f;
  platform::Vec3 anchor{0.0f};  // where its distance is taken from (a figure's feet)

  bool seeThrough() const { return color.a < 1.0f; }
};

// A flash of light that faces the camera (a muzzle flash), drawn after everything solid.
struct SceneBillboard {
  platform::Vec3 position{0.0f};
  float size = 0.0f;  // metres across
  platform::Color color;
  float spin = 0.0f;  // radians: each flash turns its star a different way
};

// One item in a pass, with the mesh chosen for it, and whether it reaches into the shadows'
// reach (what lies wholly outside is drawn without looking at the shadow map at all).
struct SceneDraw {
  MeshKey mesh;
  std::uint32_t item = 0;
  bool shadowed = false;
  float distance = 0.0f;  // from the eye, for drawing near things first
};

// The most shadow cascades a view has.
inline constexpr int kMaxShadowCascades = 2;

class SceneView {
 public:
  // Beyond this, round things are drawn with their coarse meshes: a head of 12 segments or of 6
  // looks the same a few pixels across.
  static constexpr float kCoarseDistance = 25.0f;

  // Works out what the last camera in draw order sees of `world` (refreshed first) at game time
  // `time`, in a view `aspect` times as wide as it is high. Without a camera there is nothing
  // to draw.
  void build(platform::RenderWorld& world, double time, float aspect,
             const RenderSettings& settings);

  bool hasCamera() const { return hasCamera_; }
  // The seen camera's view and projection, where it stands and the colour it clears to (the
  // fog's in fog, or far hills would stand out against the sky).
  const platform::Mat4& viewProj() const { return viewProj_; }
  platform::Vec3 eye() const { return eye_; }
  platform::Color clearColor() const { return clearColor_; }
  // Out of doors (the view has ground) the sky is a gradient from the horizon's colour, which
  // the haze and the fog also take, to the zenith's (the camera's own colour); indoors and in
  // the menus the camera's flat colour.
  bool hasSky() const { return hasSky_; }
  platform::Color skyHorizon() const { return skyHorizon_; }
  platform::Color skyZenith() const { return skyZenith_; }

  // The sun: the first directional light, normalised; without one a light from above.
  platform::Vec3 lightDirection() const { return lightDirection_; }
  platform::Vec3 lightColor() const { return lightColor_; }
  // The light's boxes, when the sun casts shadows and the settings draw them: the last one over
  // the stretch of the shadow distance in front of the camera, and with two cascades a first,
  // small one round the eye. Each is snapped to whole texels of its map, so shadow edges keep
  // still while the camera moves.
  int shadowCascades() const { return shadowCascades_; }
  const platform::Mat4& cascade(int i) const { return cascades_[static_cast<std::size_t>(i)]; }
  bool hasShadows() const { return shadowCascades_ > 0; }

  // The air: fog from `fogStart` on, thickening by `fogScale` a metre (0: no fog), and snow. Out
  // of doors without fog, a haze towards the horizon's colour over the far half of the drawn
  // distance; fog never ends beyond what is drawn, so the far plane never shows.
  platform::Color fogColor() const { return fogColor_; }
  float fogStart() const { return fogStart_; }
  float fogScale() const { return fogScale_; }
  float snowfall() const { return snowfall_; }
  int snowflakes() const { return snowflakes_; }

  const std::vector<SceneItem>& items() const { return items_; }
  // The flashes showing at the frame's time, and the seen camera's right and up in the world
  // (a billboard is spread along them).
  const std::vector<SceneBillboard>& billboards() const { return billboards_; }
  platform::Vec3 eyeRight() const { return eyeRight_; }
  platform::Vec3 eyeUp() const { return eyeUp_; }
  // The items inside `frustum` that `wanted` keeps, each with its coarse mesh when it is farther
  // than kCoarseDistance from `eye` (always, when `eye` is null), in drawing order: opaque before
  // see-through, the ground after what stands on it, what lies outside the shadows' reach before
  // what is in it, unlit, plain, then patterned, and in runs of one mesh (one instanced draw
  // each), near before far within a run.
  void select(const platform::Mat4& frustum, const std::function<bool(const SceneItem&)>& wanted,
              const platform::Vec3* eye, std::vector<SceneDraw>& out) const;

 private:
  void addPrimitive(platform::PrimitiveShape shape, const platform::Mat4& model,
                    platform::Color color, bool castsShadow);
  void addMesh(const platform::RenderProxy& proxy);
  void addTerrain(const platform::RenderProxy& proxy, double time);
  void addSparks(const platform::RenderProxy& proxy, double time);
  void addFigure(const platform::RenderProxy& proxy, double time);
  void addSnow(double time);
  void placeShadows(const platform::RenderProxy& eye, platform::Vec3 forward,
                    const RenderSettings& settings);
  // The bounds of a terrain's chunks, kept while its grid and horizon stay.
  const std::vector<std::pair<platform::Vec3, float>>& chunkBounds(
      const platform::TerrainLook& look);
  void addBillboard(const platform::RenderProxy& proxy, double time);

  bool hasCamera_ = false;
  platform::Mat4 viewProj_{1.0f};
  platform::Vec3 eye_{0.0f};
  platform::Vec3 eyeRight_{1.0f, 0.0f, 0.0f};
  platform::Vec3 eyeUp_{0.0f, 1.0f, 0.0f};
  platform::Color clearColor_;
  bool hasSky_ = false;
  platform::Color skyHorizon_;
  platform::Color skyZenith_;
  platform::Vec3 lightDirection_{0.0f, -1.0f, 0.0f};
  platform::Vec3 lightColor_{0.8f};
  int shadowCascades_ = 0;
  std::array<platform::Mat4, kMaxShadowCascades> cascades_{};
  platform::Color fogColor_{0.0f, 0.0f, 0.0f, 1.0f};
  float fogStart_ = 0.0f;
  float fogScale_ = 0.0f;
  float snowfall_ = 0.0f;
  int snowflakes_ = 0;
  std::vector<SceneItem> items_;
  struct KeptBounds {
    std::shared_ptr<const platform::Heightfield> grid;
    float horizon = 0.0f;
    std::vector<std::pair<platform::Vec3, float>> chunks;
  };
  std::vector<KeptBounds> keptBounds_;
  std::vector<SceneBillboard> billboards_;
};

}  // namespace app
