#pragma once
// Draws the 3D part of a frame from the render world with OpenGL: what the scene view says the
// seen camera shows, lit by the sun (with its shadow map when the settings allow), in fog and
// snow as the air asks. GPU meshes are kept by what they show (a primitive, or a terrain's
// ground by the terrain's proxy id), never by a pointer into something that can grow.

#include <array>
#include <functional>
#include <memory>
#include <optional>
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
    GpuMesh mesh;
  };

  // Builds the ground of each terrain whose grid is new, and frees those of terrains gone.
  void syncTerrains(const platform::RenderWorld& world);
  const GpuMesh* meshOf(const MeshKey& key) const;
  void ensureShadowMap(int size);
  void drawShadowPass(const platform::Mat4& lightViewProj, FrameStats& stats);
  const GlProgram& litProgram(bool shadows, bool pattern) const {
    return lit_[(shadows ? 1u : 0u) | (pattern ? 2u : 0u)];
  }
  // Draws the view's items inside `frustum` that `wanted` keeps (see SceneView::select), one
  // instanced call per run of one mesh. With `litShadows`, each run uses the lit program for it
  // (with shadows or not); without, the program in use.
  void drawBatches(const platform::Mat4& frustum,
                   const std::function<bool(const SceneItem&)>& wanted, const platform::Vec3* eye,
                   std::optional<bool> litShadows, FrameStats& stats);

  std::array<GlProgram, 4> lit_;  // without and with shadows, each without and with the checker
  GlProgram depth_;
  BillboardPass billboards_;  // the flashes, after everything solid
  std::array<GpuMesh, 5> primitives_;
  std::array<GpuMesh, 5> coarsePrimitives_;
  std::unordered_map<platform::RenderProxyId, TerrainMesh> terrains_;
  SceneView view_;
  std::vector<SceneDraw> draws_;
  std::vector<MeshInstance> instances_;
  GLuint instanceBuffer_ = 0;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowSize_ = 0;
};

}  // namespace app
