#include "app/render/scene_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "app/render/mesh_data.hpp"
#include "app/render/scene_shaders.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/render_proxy.hpp"
#include "platform/graphics/render_world.hpp"

namespace app {

using platform::Color;
using platform::Mat4;
using platform::Vec3;

namespace {
// How far (in metres) a shadow is looked up behind the surface that is lit in each cascade:
// enough that a lit face never shadows itself, little enough that a foot keeps its shadow.
constexpr float kNearBias = 0.04f;
constexpr float kFarBias = 0.12f;
}  // namespace

SceneRenderer::SceneRenderer()
    : unlit_(kUnlitVertex, kUnlitFragment),
      sky_(kSkyVertex, kSkyFragment),
      depth_(kDepthVertex, kDepthFragment) {
  for (int cascades = 0; cascades <= kMaxShadowCascades; ++cascades) {
    for (bool pattern : {false, true}) {
      lit_[static_cast<std::size_t>(cascades * 2 + (pattern ? 1 : 0))] =
          GlProgram(litVertexSource(cascades, pattern), litFragmentSource(cascades, pattern));
    }
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  using platform::PrimitiveShape;
  for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                     PrimitiveShape::Cylinder, PrimitiveShape::Plane}) {
    primitives_[static_cast<std::size_t>(shape)] = GpuMesh(primitiveMesh(shape), instanceBuffer_);
    coarsePrimitives_[static_cast<std::size_t>(shape)] =
        GpuMesh(coarsePrimitiveMesh(shape), instanceBuffer_);
  }
  flake_ = GpuMesh(flakeMesh(), instanceBuffer_);
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  if (shadowTexture_)
    glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_)
    glDeleteFramebuffers(1, &shadowFbo_);
}

void SceneRenderer::ensureShadowMap(int size, int cascades) {
  if (size == 0)
    cascades = 0;
  if (size == shadowSize_ && cascades == shadowCascades_)
    return;
  if (shadowTexture_)
    glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_)
    glDeleteFramebuffers(1, &shadowFbo_);
  shadowTexture_ = shadowFbo_ = 0;
  shadowSize_ = size;
  shadowCascades_ = cascades;
  if (cascades == 0)
    return;
  // The cascades side by side in one map, so a pixel's one lookup can reach either.
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * cascades, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Compared by the sampler, and filtered across the four texels round the point: a soft edge
  // on every preset, for about the price of one lookup in software.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void SceneRenderer::syncTerrains(const platform::RenderWorld& world) {
  std::unordered_map<platform::RenderProxyId, TerrainMesh> kept;
  for (const platform::RenderProxy* proxy : world.proxies(platform::RenderKind::Terrain)) {
    const platform::TerrainLook& look = proxy->terrain();
    if (!look.grid)
      continue;
    auto it = terrains_.find(proxy->id);
    if (it != terrains_.end() && it->second.grid == look.grid &&
        it->second.horizon == look.horizon) {
      kept.emplace(proxy->id, std::move(it->second));
      continue;
    }
    // A new grid is a new pointer: the ground is built again only then (or for a new horizon).
    TerrainMesh mesh{look.grid, look.horizon, {}};
    for (const TerrainChunk& chunk : terrainChunks(*look.grid, look.horizon))
      mesh.chunks.emplace_back(chunk.mesh, instanceBuffer_);
    kept.emplace(proxy->id, std::move(mesh));
  }
  // The grounds of terrains that are gone (or lost their grid) are freed with the old map.
  terrains_.swap(kept);
}

const GpuMesh* SceneRenderer::meshOf(const MeshKey& key) const {
  switch (key.source) {
    case MeshKey::Source::Primitive:
      return &primitives_[static_cast<std::size_t>(key.shape)];
    case MeshKey::Source::CoarsePrimitive:
      return &coarsePrimitives_[static_cast<std::size_t>(key.shape)];
    case MeshKey::Source::Flake:
      return &flake_;
    case MeshKey::Source::Terrain: {
      const auto it = terrains_.find(key.terrain);
      if (it == terrains_.end() || key.chunk >= it->second.chunks.size())
        return nullptr;
      return &it->second.chunks[key.chunk];
    }
  }
  return nullptr;
}

void SceneRenderer::drawShadowPass(FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_ * shadowCascades_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The far sides of things make the map (the light's view is not mirrored, so front faces go
  // round counter-clockwise there), pushed back a little by their slope: a lit face is then
  // never in its own shadow, at any angle of the sun.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  depth_.use();
  for (int c = 0; c < shadowCascades_; ++c) {
    glViewport(c * shadowSize_, 0, shadowSize_, shadowSize_);
    const Mat4& box = view_.cascade(c);
    glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(box));
    // Only what stands inside the light's box, and coarse: a shadow is a soft patch anyway.
    drawBatches(
        box, [](const SceneItem& item) { return item.castsShadow && !item.seeThrough(); }, nullptr,
        false, stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

void SceneRenderer::drawBatches(const Mat4& frustum,
                                const std::function<bool(const SceneItem&)>& wanted,
                                const Vec3* eye, bool lit, FrameStats& stats) {
  view_.select(frustum, wanted, eye, draws_);
  const std::vector<SceneItem>& items = view_.items();
  const GlProgram* bound = nullptr;
  bool shadowMapBound = false;
  std::size_t i = 0;
  while (i < draws_.size()) {
    const SceneDraw first = draws_[i];
    const SceneItem& lead = items[first.item];
    const bool seeThrough = lead.seeThrough();
    const bool patterned = lead.patterned;
    const bool unlit = lead.unlit;
    if (lit) {
      const int cascades = first.shadowed ? shadowCascades_ : 0;
      const GlProgram* program = unlit ? &unlit_ : &litProgram(cascades, patterned);
      if (program != bound)
        program->use();
      bound = program;
      if (cascades > 0 && !shadowMapBound) {
        // The map is bound only once a run needs it: what came before it was already on its way
        // to the rasteriser while the map was still being drawn.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        shadowMapBound = true;
      }
    }
    instances_.clear();
    for (;
         i < draws_.size() && draws_[i].mesh == first.mesh &&
         draws_[i].shadowed == first.shadowed && items[draws_[i].item].seeThrough() == seeThrough &&
         items[draws_[i].item].patterned == patterned && items[draws_[i].item].unlit == unlit;
         ++i) {
      const SceneItem& item = items[draws_[i].item];
      MeshInstance in{};
      std::memcpy(in.model, glm::value_ptr(item.model), sizeof in.model);
      if (lit && !unlit) {
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
      }
      in.color[0] = item.color.r;
      in.color[1] = item.color.g;
      in.color[2] = item.color.b;
      in.color[3] = item.color.a;
      in.pattern[0] = item.patterned ? 1.0f : 0.0f;
      in.pattern[1] = item.patternOffset.x;
      in.pattern[2] = item.patternOffset.y;
      in.color2[0] = item.color2.r;
      in.color2[1] = item.color2.g;
      in.color2[2] = item.color2.b;
      in.color2[3] = item.color2.a;
      instances_.push_back(in);
    }
    const GpuMesh* mesh = meshOf(first.mesh);
    if (!mesh)
      continue;
    if (seeThrough) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each time, so the driver never waits for the previous draw to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    mesh->draw(static_cast<GLsizei>(instances_.size()));
    ++stats.drawCalls;
    stats.objectsDrawn += static_cast<int>(instances_.size());
    stats.triangles += static_cast<long>(instances_.size()) * (mesh->vertexCount() / 3);
    if (seeThrough) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
}

void SceneRenderer::setViewUniforms() {
  const Mat4& viewProj = view_.viewProj();
  const Vec3 eye = view_.eye();
  const Vec3 lightDir = view_.lightDirection();
  const Vec3 lightColor = view_.lightColor();
  const Color fog = view_.fogColor();
  const Mat4 none(1.0f);
  const Mat4& near = shadowCascades_ > 0 ? view_.cascade(0) : none;
  const Mat4& wide = shadowCascades_ > 1 ? view_.cascade(1) : near;
  // Each cascade's bias in its own depth units: its depth range is its box's.
  auto depthRange = [](const Mat4& box) { return 2.0f / std::max(std::abs(box[2][2]), 1e-6f); };
  const float nearBias = kNearBias / depthRange(near);
  const float wideBias = (shadowCascades_ > 1 ? kFarBias : kNearBias) / depthRange(wide);
  for (const GlProgram& program : lit_) {
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(program.uniform("uCascade0"), 1, GL_FALSE, glm::value_ptr(near));
    glUniformMatrix4fv(program.uniform("uCascade1"), 1, GL_FALSE, glm::value_ptr(wide));
    glUniform2f(program.uniform("uBias"), nearBias, wideBias);
    glUniform3fv(program.uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(program.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3f(program.uniform("uAmbient"), 0.40f, 0.40f, 0.44f);
    glUniform3fv(program.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3f(program.uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(program.uniform("uFog"), view_.fogStart(), view_.fogScale());
    glUniform1i(program.uniform("uShadowMap"), 0);
  }
  unlit_.use();
  glUniformMatrix4fv(unlit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(unlit_.uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3f(unlit_.uniform("uFogColor"), fog.r, fog.g, fog.b);
  glUniform2f(unlit_.uniform("uFog"), view_.fogStart(), view_.fogScale());
}

void SceneRenderer::drawSky() {
  // The directions through the corners of the one triangle that covers the view.
  const Mat4 inverse = glm::inverse(view_.viewProj());
  const Vec3 eye = view_.eye();
  std::array<Vec3, 3> corners;
  const std::array<glm::vec2, 3> ndc = {{{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}}};
  for (std::size_t k = 0; k < 3; ++k) {
    const glm::vec4 far = inverse * glm::vec4(ndc[k], 1.0f, 1.0f);
    corners[k] = Vec3(far) / far.w - eye;
  }
  const Color horizon = view_.skyHorizon();
  const Color zenith = view_.skyZenith();
  sky_.use();
  glUniform3fv(sky_.uniform("uCorner"), 3, glm::value_ptr(corners[0]));
  glUniform3f(sky_.uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
  glUniform3f(sky_.uniform("uZenith"), zenith.r, zenith.g, zenith.b);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::draw(platform::Engine& engine, int width, int height,
                         const RenderSettings& settings, FrameStats& stats) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  auto& world = engine.system<platform::RenderWorld>();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  view_.build(world, engine.time().time(), aspect, settings);
  syncTerrains(world);
  glViewport(0, 0, width, height);
  if (!view_.hasCamera()) {
    // Without a camera only widgets are drawn, on a dark ground; with one, its own clear is
    // the frame's only one (a clear is a pass over every pixel).
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  ensureShadowMap(view_.hasShadows() ? settings.shadowMapSize : 0, view_.shadowCascades());
  if (shadowCascades_ > 0) {
    drawShadowPass(stats);
    // Sent to the rasteriser now, so it draws the map while the view's first runs are made.
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
  }

  // Out of doors the sky covers every pixel nothing else does, so only depth is cleared.
  if (view_.hasSky()) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Color clear = view_.clearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // The mirror from our axes to OpenGL's turns the winding round.
  glFrontFace(GL_CW);
  setViewUniforms();
  stats.snowflakes += view_.snowflakes();
  const Vec3 eye = view_.eye();
  drawBatches(
      view_.viewProj(), [](const SceneItem& item) { return !item.seeThrough(); }, &eye, true,
      stats);
  if (view_.hasSky())
    drawSky();
  drawBatches(
      view_.viewProj(), [](const SceneItem& item) { return item.seeThrough(); }, &eye, true, stats);
  billboards_.draw(view_, stats);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  // The scene goes to the rasteriser while the widgets are made.
  glFlush();
}

}  // namespace app
