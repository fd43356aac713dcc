#pragma once
// Draws the 3D part of a frame from the render world with OpenGL: what the scene view says the
// seen camera shows, lit by the sun (with its shadow cascades when the settings allow), in fog
// and snow as the air asks, under the sky's gradient out of doors. GPU meshes are kept by what
// they show (a primitive, a snowflake, or a chunk of a terrain's ground by the terrain's proxy
// id), never by a pointer into something that can grow.

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/render/billboard_pass.hpp"
#include "app/render/frame_stats.hpp"
#include "app/render/gl_api.hpp"
#include "app/render/gl_program.hpp"
#include "app/render/gpu_mesh.hpp"
#include "app/render/render_settings.hpp"
#include "app/render/scene_view.hpp"
#include "platform/engine/math.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/graphics/render_proxy_id.hpp"

namespace platform {
class Engine;
}

namespace app {

class SceneRenderer {
 public:
  SceneRenderer();  // needs a current GL context
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Into the bound frame buffer of `width` × `height` pixels.
  void draw(platform::Engine& engine, int width, int height, const RenderSettings& settings,
            FrameStats& stats);
  // What the last frame drew.
  const SceneView& lastView() const { return view_; }

 private:
  struct TerrainMesh {
    std::shared_ptr<const platform::Heightfield> grid;  // the grid it was built from
    float horizon = 0.0f;
    std::vector<GpuMesh> chunks;
  };
  // How a run of instances is drawn in the view's pass.
  enum class Shading : std::uint8_t { Depth, Unlit, Lit, LitShadowed };

  // Builds the ground of each terrain whose grid is new, and frees those of terrains gone.
  void syncTerrains(const platform::RenderWorld& world);
  const GpuMesh* meshOf(const MeshKey& key) const;
  void ensureShadowMap(int size, int cascades);
  void drawShadowPass(FrameStats& stats);
  void setViewUniforms();
  void drawSky();
  const GlProgram& litProgram(int cascades, bool pattern) const {
    return lit_[static_cast<std::size_t>(cascades * 2 + (pattern ? 1 : 0))];
  }
  // Draws the view's items inside `frustum` that `wanted` keeps (see SceneView::select), one
  // instanced call per run of one mesh. With `lit`, each run takes the program it needs (unlit,
  // lit, lit with shadows); without, the program in use (the shadow pass's).
  void drawBatches(const platform::Mat4& frustum,
                   const std::function<bool(const SceneItem&)>& wanted, const platform::Vec3* eye,
                   bool lit, FrameStats& stats);

  // Without shadows, one cascade and two, each without and with the checker.
  std::array<GlProgram, 6> lit_;
  GlProgram unlit_;
  GlProgram sky_;
  GlProgram depth_;
  BillboardPass billboards_;  // the flashes, after everything solid
  std::array<GpuMesh, 5> primitives_;
  std::array<GpuMesh, 5> coarsePrimitives_;
  GpuMesh flake_;
  std::unordered_map<platform::RenderProxyId, TerrainMesh> terrains_;
  SceneView view_;
  std::vector<SceneDraw> draws_;
  std::vector<MeshInstance> instances_;
  GLuint instanceBuffer_ = 0;
  GLuint emptyVao_ = 0;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowSize_ = 0;
  int shadowCascades_ = 0;
};

}  // namespace app
