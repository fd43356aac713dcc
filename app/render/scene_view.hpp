#pragma once
// What one frame of the 3D scene draws, worked out from the render world without GL: the camera
// that is seen (the last in draw order), the sun, the air, and every item to draw (mesh renderers,
// terrains and their trees, sparks, soldiers' parts, snowflakes) with its mesh, place and colour,
// and the flashes (billboards) showing at that moment;
// then, for a pass, which of them stand in its frustum and in which order they go. The GL renderer
// draws exactly this, and tests read it without a window.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/render/render_settings.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/graphics/render_proxy_id.hpp"

namespace app {

// A mesh the renderer keeps on the GPU, named by what it is rather than by where it is kept: a
// primitive, fine or coarse, or the ground of the terrain with that proxy.
struct MeshKey {
  enum class Source : std::uint8_t { Primitive, CoarsePrimitive, Terrain };
  Source source = Source::Primitive;
  platform::PrimitiveShape shape{};
  platform::RenderProxyId terrain;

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
  bool ground = false;  // never culled, drawn after what stands on it
  float radius = 0.0f;  // of a sphere round it in the world, about model[3]

  bool seeThrough() const { return color.a < 1.0f; }
};

// A flash of light that faces the camera (a muzzle flash), drawn after everything solid.
struct SceneBillboard {
  platform::Vec3 position{0.0f};
  float size = 0.0f;  // metres across
  platform::Color color;
  float spin = 0.0f;  // radians: each flash turns its star a different way
};

// One item in a pass, with the mesh chosen for it.
struct SceneDraw {
  MeshKey mesh;
  std::uint32_t item = 0;
};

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

  // The sun: the first directional light, normalised; without one a light from above.
  platform::Vec3 lightDirection() const { return lightDirection_; }
  platform::Vec3 lightColor() const { return lightColor_; }
  // The light's box over the stretch in front of the camera, when the sun casts shadows and the
  // settings draw them.
  const std::optional<platform::Mat4>& lightViewProj() const { return lightViewProj_; }

  // The air: fog from `fogStart` on, thickening by `fogScale` a metre (0: no fog), and snow.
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
  // see-through, the ground after what stands on it, plain before patterned, and in runs of one
  // mesh (one instanced draw each); otherwise in the items' order.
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
  void addBillboard(const platform::RenderProxy& proxy, double time);

  bool hasCamera_ = false;
  platform::Mat4 viewProj_{1.0f};
  platform::Vec3 eye_{0.0f};
  platform::Vec3 eyeRight_{1.0f, 0.0f, 0.0f};
  platform::Vec3 eyeUp_{0.0f, 1.0f, 0.0f};
  platform::Color clearColor_;
  platform::Vec3 lightDirection_{0.0f, -1.0f, 0.0f};
  platform::Vec3 lightColor_{0.8f};
  std::optional<platform::Mat4> lightViewProj_;
  platform::Color fogColor_{0.0f, 0.0f, 0.0f, 1.0f};
  float fogStart_ = 0.0f;
  float fogScale_ = 0.0f;
  float snowfall_ = 0.0f;
  int snowflakes_ = 0;
  std::vector<SceneItem> items_;
  std::vector<SceneBillboard> billboards_;
};

}  // namespace app
