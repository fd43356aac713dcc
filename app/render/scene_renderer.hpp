#pragma once
// Draws the 3D part of a frame from the engine's graphics state: every camera in depth order,
// the mesh renderers lit by the first directional light (with its shadow map when the settings
// allow), terrains with their trees, and the particle effects that play.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/render/frame_stats.hpp"
#include "app/render/gl_program.hpp"
#include "app/render/gpu_mesh.hpp"
#include "app/render/render_settings.hpp"
#include "app/render/soldier_figure.hpp"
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
    const GpuMesh* coarse;  // the same shape cut coarser, for far off and shadows; or null
    platform::Mat4 model;
    platform::Color color;
    platform::Color color2;  // what its faces blend to (a terrain's high ground)
    platform::Vec2 patternOffset;
    bool patterned;
    bool castsShadow;
    bool ground;   // never culled
    float radius;  // of a sphere round it in the world, about model[3]
  };
  // One item to draw in a pass, with the mesh chosen for it.
  struct Draw {
    const GpuMesh* mesh;
    std::uint32_t item;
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
  void collectFigure(const platform::SceneObject& object, SoldierActivity activity,
                     platform::Color uniform, double time);
  const GpuMesh& terrainMesh(platform::Terrain& terrain);
  void ensureShadowMap(int size);
  void drawShadowPass(const platform::Mat4& lightViewProj, FrameStats& stats);
  Item primitiveItem(platform::PrimitiveShape shape, const platform::Mat4& model,
                     platform::Color color, bool castsShadow) const;
  // The fog and snow a scene asks for through its Atmosphere.
  struct Air {
    platform::Color fogColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fogStart = 0.0f;
    float fogScale = 0.0f;  // 1 / (end - start); 0 for no fog
    float snowfall = 0.0f;
  };
  static Air airOf(platform::Engine& engine);
  void collectSnow(platform::Vec3 eye, float amount, double time);
  const GlProgram& litProgram(bool shadows, bool pattern) const {
    return lit_[(shadows ? 1u : 0u) | (pattern ? 2u : 0u)];
  }
  // Draws the items inside `frustum` that `wanted` keeps, one instanced call per run of one
  // mesh: coarse meshes beyond kCoarseDistance from `eye`, or always when `eye` is null. With
  // `litShadows`, each run uses the lit program for it (with shadows or not); without, the
  // program in use.
  void drawBatches(const platform::Mat4& frustum, const std::function<bool(const Item&)>& wanted,
                   const platform::Vec3* eye, std::optional<bool> litShadows, FrameStats& stats);

  std::array<GlProgram, 4> lit_;  // without and with shadows, each without and with the checker
  GlProgram depth_;
  std::array<GpuMesh, 5> primitives_;
  std::array<GpuMesh, 5> coarsePrimitives_;
  std::vector<TerrainMesh> terrains_;
  std::vector<Item> items_;
  std::vector<Draw> draws_;
  std::vector<MeshInstance> instances_;
  GLuint instanceBuffer_ = 0;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowSize_ = 0;
};

}  // namespace app
