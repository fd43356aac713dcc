#pragma once
// Draws the 3D part of a frame from the engine's graphics state: every camera in depth order,
// the mesh renderers lit by the first directional light (with its shadow map when the settings
// allow), terrains with their trees, and the particle effects that play.

#include <array>
#include <functional>
#include <vector>

#include "app/desktop/frame_stats.hpp"
#include "app/desktop/gl_program.hpp"
#include "app/desktop/gpu_mesh.hpp"
#include "app/desktop/render_settings.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"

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

 private:
  struct Item {
    const GpuMesh* mesh;
    platform::Mat4 model;
    platform::Color color;
    platform::Vec2 patternOffset;
    bool patterned;
    bool castsShadow;
    bool ground;  // never culled by distance
  };
  struct TerrainMesh {
    platform::Ref<platform::Terrain> terrain;
    const float* heights;
    std::size_t samples;
    GpuMesh mesh;
  };

  void collect(platform::Engine& engine, double time);
  void collectTerrain(platform::Terrain& terrain, double time);
  void collectParticles(platform::ParticleEffect& effect);
  const GpuMesh& terrainMesh(platform::Terrain& terrain);
  void ensureShadowMap(int size);
  void drawShadowPass(const platform::Mat4& lightViewProj, FrameStats& stats);
  // Draws the items `wanted` keeps, one instanced call per run of one mesh.
  void drawBatches(const std::function<bool(const Item&)>& wanted, FrameStats& stats);

  GlProgram lit_;
  GlProgram depth_;
  std::array<GpuMesh, 5> primitives_;
  std::vector<TerrainMesh> terrains_;
  std::vector<Item> items_;
  std::vector<MeshInstance> instances_;
  GLuint instanceBuffer_ = 0;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowSize_ = 0;
};

}  // namespace app
