#include "app/render/scene_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <string>

#include "app/render/mesh_data.hpp"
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

// Light and fog are worked out once a vertex: faces are flat, so their light is the same all
// over, and fog changes little across a low-poly face. What is left for each pixel is the one
// shadow lookup (when shadows are on) and the checker (only for patterned things): a software
// rasteriser pays for every varying and every instruction a pixel costs.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iPattern;
layout(location = 11) in float aBlend;
layout(location = 12) in vec4 iColor2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start); 0 for none
out vec4 vAmbient;  // what shade gives, fog included; alpha
out vec3 vSun;      // what the sun adds where it reaches
#ifdef SHADOWS
out vec3 vShadow;   // the point in the shadow map, depth in z
#endif
#ifdef PATTERN
out vec2 vChecker;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  float facing = max(dot(normalize(iNormal * aNormal), -uLightDir), 0.0);
  float fog = clamp((length(world.xyz - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
  vec3 base = mix(iColor.rgb, iColor2.rgb, aBlend);
  vAmbient = vec4(mix(base * uAmbient, uFogColor, fog), iColor.a);
  vSun = base * uLightColor * facing * (1.0 - fog);
#ifdef SHADOWS
  // The light's projection is orthographic, so this is exact when interpolated.
  vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
#endif
#ifdef PATTERN
  vChecker = (aPosition.xz + aPosition.yy + iPattern.yz) * 4.0;
#endif
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec4 vAmbient;
in vec3 vSun;
#ifdef SHADOWS
in vec3 vShadow;
uniform mediump sampler2DShadow uShadowMap;
#endif
#ifdef PATTERN
in vec2 vChecker;
#endif
out vec4 fragColor;
void main() {
  float sunlit = 1.0;
#ifdef SHADOWS
  // One lookup, compared (and on the better presets filtered) by the sampler; beyond the map,
  // sunlit. Worked out without branches: the rasteriser would run both ways anyway.
  vec3 p = vShadow;
  vec3 outside = step(vec3(1.0), p) + step(p, vec3(0.0));
  sunlit = max(texture(uShadowMap, vec3(p.xy, p.z - 0.002)), min(outside.x + outside.y + outside.z, 1.0));
#endif
  vec3 c = vAmbient.rgb + vSun * sunlit;
#ifdef PATTERN
  vec2 q = floor(vChecker);
  c *= mod(q.x + q.y, 2.0) < 1.0 ? 1.0 : 0.8;
#endif
  fragColor = vec4(c, vAmbient.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Depth only: no colour is written, so the rasteriser need not shade at all.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

std::string withDefines(bool shadows, bool pattern, const char* body) {
  std::string out;
  if (shadows)
    out += "#define SHADOWS 1\n";
  if (pattern)
    out += "#define PATTERN 1\n";
  return out + body;
}

}  // namespace

SceneRenderer::SceneRenderer() : depth_(kDepthVertex, kDepthFragment) {
  for (int v = 0; v < 4; ++v) {
    const bool shadows = (v & 1) != 0;
    const bool pattern = (v & 2) != 0;
    lit_[static_cast<std::size_t>(v)] = GlProgram(withDefines(shadows, pattern, kLitVertex),
                                                  withDefines(shadows, pattern, kLitFragment));
  }
  glGenBuffers(1, &instanceBuffer_);
  using platform::PrimitiveShape;
  for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                     PrimitiveShape::Cylinder, PrimitiveShape::Plane}) {
    primitives_[static_cast<std::size_t>(shape)] = GpuMesh(primitiveMesh(shape), instanceBuffer_);
    coarsePrimitives_[static_cast<std::size_t>(shape)] =
        GpuMesh(coarsePrimitiveMesh(shape), instanceBuffer_);
  }
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  if (shadowTexture_)
    glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_)
    glDeleteFramebuffers(1, &shadowFbo_);
}

void SceneRenderer::ensureShadowMap(int size) {
  if (size == shadowSize_)
    return;
  if (shadowTexture_)
    glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_)
    glDeleteFramebuffers(1, &shadowFbo_);
  shadowTexture_ = shadowFbo_ = 0;
  shadowSize_ = size;
  if (size == 0)
    return;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Compared by the sampler, and filtered across the four texels around the point.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
    const auto& grid = proxy->terrain().grid;
    if (!grid)
      continue;
    auto it = terrains_.find(proxy->id);
    if (it != terrains_.end() && it->second.grid == grid) {
      kept.emplace(proxy->id, std::move(it->second));
      continue;
    }
    // A new grid is a new pointer: the ground is built again only then.
    kept.emplace(proxy->id, TerrainMesh{grid, GpuMesh(heightfieldMesh(*grid), instanceBuffer_)});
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
    case MeshKey::Source::Terrain: {
      const auto it = terrains_.find(key.terrain);
      return it == terrains_.end() ? nullptr : &it->second.mesh;
    }
  }
  return nullptr;
}

void SceneRenderer::drawShadowPass(const Mat4& lightViewProj, FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  depth_.use();
  glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  // Only what stands inside the light's box, and coarse: a shadow is a soft patch anyway.
  drawBatches(
      lightViewProj, [](const SceneItem& item) { return item.castsShadow && !item.seeThrough(); },
      nullptr, std::nullopt, stats);
}

void SceneRenderer::drawBatches(const Mat4& frustum,
                                const std::function<bool(const SceneItem&)>& wanted,
                                const Vec3* eye, std::optional<bool> litShadows,
                                FrameStats& stats) {
  view_.select(frustum, wanted, eye, draws_);
  const std::vector<SceneItem>& items = view_.items();
  const GlProgram* bound = nullptr;
  std::size_t i = 0;
  while (i < draws_.size()) {
    const MeshKey key = draws_[i].mesh;
    const bool seeThrough = items[draws_[i].item].seeThrough();
    const bool patterned = items[draws_[i].item].patterned;
    if (litShadows) {
      const GlProgram* program = &litProgram(*litShadows, patterned);
      if (program != bound)
        program->use();
      bound = program;
    }
    instances_.clear();
    for (; i < draws_.size() && draws_[i].mesh == key &&
           items[draws_[i].item].seeThrough() == seeThrough &&
           items[draws_[i].item].patterned == patterned;
         ++i) {
      const SceneItem& item = items[draws_[i].item];
      MeshInstance in{};
      std::memcpy(in.model, glm::value_ptr(item.model), sizeof in.model);
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
      std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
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
    const GpuMesh* mesh = meshOf(key);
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

  const std::optional<Mat4>& lightViewProj = view_.lightViewProj();
  ensureShadowMap(lightViewProj ? settings.shadowMapSize : 0);
  if (shadowTexture_) {
    // Filtering the comparison softens the edge but costs four lookups a pixel in software:
    // only the better presets pay for it.
    const GLint filter = settings.softShadows ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  if (lightViewProj) {
    drawShadowPass(*lightViewProj, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
  }

  const Color clear = view_.clearColor();
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // The mirror from our axes to OpenGL's turns the winding round.
  glFrontFace(GL_CW);

  const Mat4& viewProj = view_.viewProj();
  const Mat4 lightMatrix = lightViewProj.value_or(Mat4(1.0f));
  const Vec3 eye = view_.eye();
  const Vec3 lightDir = view_.lightDirection();
  const Vec3 lightColor = view_.lightColor();
  const Color fog = view_.fogColor();
  const bool shadows = lightViewProj.has_value();
  for (const GlProgram* program : {&litProgram(shadows, false), &litProgram(shadows, true)}) {
    program->use();
    glUniformMatrix4fv(program->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(program->uniform("uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightMatrix));
    glUniform3fv(program->uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(program->uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3f(program->uniform("uAmbient"), 0.38f, 0.40f, 0.45f);
    glUniform3fv(program->uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3f(program->uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(program->uniform("uFog"), view_.fogStart(), view_.fogScale());
    glUniform1i(program->uniform("uShadowMap"), 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  stats.snowflakes += view_.snowflakes();
  drawBatches(
      viewProj, [](const SceneItem&) { return true; }, &eye, shadows, stats);
  billboards_.draw(view_, stats);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace app
