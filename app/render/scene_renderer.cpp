#include "app/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <string>

#include "app/render/soldier_figure.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/graphics/terrain.hpp"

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

constexpr Color kTrunkColor{0.45f, 0.31f, 0.19f, 1.0f};
constexpr Color kCrownColor{0.20f, 0.46f, 0.24f, 1.0f};
constexpr Color kSparkColor{1.0f, 0.72f, 0.30f, 1.0f};
constexpr Color kEnemyUniform{0.47f, 0.40f, 0.29f, 1.0f};
constexpr Color kFriendUniform{0.33f, 0.40f, 0.26f, 1.0f};
constexpr int kParticles = 24;
// Snow: this many flakes at the heaviest fall, in a box this far round the eye and this tall.
// Their colour is above white so that even their shaded faces read as snow.
constexpr int kMostSnowflakes = 1500;
constexpr float kSnowReach = 14.0f;
constexpr float kSnowHeight = 12.0f;
constexpr float kSnowflakeSize = 0.07f;
constexpr Color kSnowColor{2.2f, 2.2f, 2.3f, 1.0f};
// Beyond this, round things are drawn with their coarse meshes: a head of 12 segments or of 6
// looks the same a few pixels across.
constexpr float kCoarseDistance = 25.0f;

// A repeatable number in [0, 1) for a pair of integers, so scattered things stay put.
float hash01(int a, int b) {
  auto h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

Mat4 viewOf(const platform::SceneObject& object) {
  const Mat4 world =
      glm::translate(Mat4(1.0f), object.position()) * glm::mat4_cast(object.rotation());
  // Our world looks down +z; OpenGL's eye space looks down -z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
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

const GpuMesh& SceneRenderer::terrainMesh(platform::Terrain& terrain) {
  const platform::Heightfield* grid = terrain.heightfield();
  std::erase_if(terrains_, [](const TerrainMesh& t) { return !t.terrain; });
  for (TerrainMesh& t : terrains_) {
    if (t.terrain.get() != &terrain)
      continue;
    // A new grid means new heights: rebuild when the samples moved or changed in number.
    if (t.heights != grid->heights.data() || t.samples != grid->heights.size())
      t = {terrain, grid->heights.data(), grid->heights.size(),
           GpuMesh(heightfieldMesh(*grid), instanceBuffer_)};
    return t.mesh;
  }
  terrains_.push_back({terrain, grid->heights.data(), grid->heights.size(),
                       GpuMesh(heightfieldMesh(*grid), instanceBuffer_)});
  return terrains_.back().mesh;
}

void SceneRenderer::collectTerrain(platform::Terrain& terrain, double time) {
  const platform::Heightfield* grid = terrain.heightfield();
  if (!grid)
    return;
  const platform::SceneObject& object = terrain.object();
  const Mat4 model = object.localToWorld();
  items_.push_back({&terrainMesh(terrain),
                    nullptr,
                    model,
                    terrain.lowColor(),
                    terrain.highColor(),
                    {},
                    false,
                    false,
                    true,
                    0.0f});
  if (!terrain.drawTreesAndFoliage())
    return;
  // One tree in every few cells, denser with a finer detail map; crowns sway when the
  // terrain carries its wind object.
  const float density = 0.04f + 0.12f * static_cast<float>(terrain.detailResolution()) /
                                    static_cast<float>(platform::Terrain::kMaxDetailResolution);
  const bool wind = terrain.firstChild() != nullptr;
  for (int r = 1; r + 1 < grid->rows; ++r) {
    for (int c = 1; c + 1 < grid->columns; ++c) {
      if (hash01(c, r) >= density)
        continue;
      const float x = (static_cast<float>(c) + hash01(r, c) - 0.5f) * grid->spacing;
      const float z = (static_cast<float>(r) + hash01(c + 7, r) - 0.5f) * grid->spacing;
      const Vec3 base{x, grid->heightAt(x, z), z};
      // Trees keep to the slopes and leave the level ground open for play.
      if (base.y < 0.3f)
        continue;
      const float sway =
          wind ? 0.08f * static_cast<float>(std::sin(time * 1.7 + c * 0.9 + r)) : 0.0f;
      Mat4 trunk = glm::translate(model, base + Vec3(0.0f, 0.75f, 0.0f));
      trunk = glm::scale(trunk, Vec3(0.25f, 0.75f, 0.25f));
      Mat4 crown = glm::translate(model, base + Vec3(sway, 2.3f, 0.0f));
      crown = glm::scale(crown, Vec3(1.4f, 1.9f, 1.4f));
      items_.push_back(primitiveItem(platform::PrimitiveShape::Cylinder, trunk, kTrunkColor, true));
      items_.push_back(primitiveItem(platform::PrimitiveShape::Sphere, crown, kCrownColor, true));
    }
  }
}

void SceneRenderer::collectParticles(platform::ParticleEffect& effect) {
  // An effect on the object that carries the scene's air is that air's snowfall, drawn round
  // the eye, not sparks.
  if (!effect.isPlaying() || effect.object().getComponent<platform::Atmosphere>())
    return;
  // Sparks thrown up and out from the effect's place, each on a one-second cycle of its own.
  const Vec3 origin = effect.object().position();
  const float t0 = static_cast<float>(effect.elapsed());
  for (int i = 0; i < kParticles; ++i) {
    const float t = std::fmod(t0 + static_cast<float>(i) / kParticles, 1.0f);
    const float a = 6.2831853f * hash01(i, 3);
    const Vec3 v{std::cos(a) * 1.5f, 3.0f + 2.0f * hash01(i, 5), std::sin(a) * 1.5f};
    const Vec3 p = origin + v * t + Vec3(0.0f, -4.9f * t * t, 0.0f);
    const float size = 0.14f * (1.0f - t);
    Mat4 m = glm::scale(glm::translate(Mat4(1.0f), p), Vec3(size));
    items_.push_back(primitiveItem(platform::PrimitiveShape::Box, m, kSparkColor, false));
  }
}

SceneRenderer::Air SceneRenderer::airOf(platform::Engine& engine) {
  Air air;
  const auto found = engine.findComponents<platform::Atmosphere>();
  if (found.empty())
    return air;
  const platform::Atmosphere& a = *found.front();
  if (a.hasFog()) {
    air.fogColor = a.fogColor();
    air.fogStart = a.fogStart();
    air.fogScale = 1.0f / (a.fogEnd() - a.fogStart());
  }
  air.snowfall = a.snowfall();
  return air;
}

void SceneRenderer::collectSnow(Vec3 eye, float amount, double time) {
  // Flakes fill a box round the eye and fall through it; each keeps its place in the world, so
  // walking moves through the snow, and one leaving the box comes back in on the far side.
  const int flakes = static_cast<int>(std::lround(kMostSnowflakes * amount));
  const Vec3 box{2.0f * kSnowReach, kSnowHeight, 2.0f * kSnowReach};
  const Vec3 low = eye - Vec3(kSnowReach, kSnowHeight * 0.35f, kSnowReach);
  const float t = static_cast<float>(std::fmod(time, 3600.0));
  // v moved by whole box sizes into [lo, lo + size).
  auto wrap = [](float v, float lo, float size) { return v - size * std::floor((v - lo) / size); };
  for (int i = 0; i < flakes; ++i) {
    const float drift = 0.3f * std::sin(t * 0.9f + static_cast<float>(i));
    const Vec3 seed{hash01(i, 11) * box.x, hash01(i, 13) * box.y, hash01(i, 17) * box.z};
    const float fall = t * (0.9f + 0.6f * hash01(i, 19));
    const Vec3 p{wrap(seed.x + drift, low.x, box.x), wrap(seed.y - fall, low.y, box.y),
                 wrap(seed.z + drift * 0.5f, low.z, box.z)};
    Mat4 m = glm::translate(Mat4(1.0f), p);
    m = glm::rotate(m, static_cast<float>(i), Vec3(0.3f, 1.0f, 0.2f));
    Item flake = primitiveItem(platform::PrimitiveShape::Box, glm::scale(m, Vec3(kSnowflakeSize)),
                               kSnowColor, false);
    flake.mesh = flake.coarse;
    items_.push_back(flake);
  }
}

SceneRenderer::Item SceneRenderer::primitiveItem(platform::PrimitiveShape shape, const Mat4& model,
                                                 Color color, bool castsShadow) const {
  const auto i = static_cast<std::size_t>(shape);
  const float scale = std::max(
      {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  return {
      &primitives_[i], &coarsePrimitives_[i],         model, color, color, {}, false, castsShadow,
      false,           primitiveRadius(shape) * scale};
}

void SceneRenderer::collectFigure(const platform::SceneObject& object, SoldierActivity activity,
                                  Color uniform, double time) {
  // Each figure's limbs swing on a phase of its own, from where it stands, so a squad does not
  // march in step.
  const Vec3 at = object.position();
  const double phase = std::fmod(std::abs(at.x * 0.37 + at.z * 0.61), 1.0);
  const Mat4 world = object.localToWorld();
  for (const FigurePart& part : soldierParts(poseFor(activity, time + phase), uniform)) {
    items_.push_back(primitiveItem(part.shape, world * part.model, part.color, true));
  }
}

void SceneRenderer::collect(platform::Engine& engine, double time) {
  items_.clear();
  for (platform::MeshRenderer* r : engine.findComponents<platform::MeshRenderer>()) {
    const platform::Material& mat = *r->material();
    Item item =
        primitiveItem(r->shape(), r->object().localToWorld(), mat.color(), r->castShadows());
    item.patternOffset = mat.textureOffset(platform::Material::kMainTexture);
    item.patterned = !mat.texture().empty();
    items_.push_back(item);
  }
  for (platform::Terrain* t : engine.findComponents<platform::Terrain>())
    collectTerrain(*t, time);
  for (platform::ParticleEffect* p : engine.findComponents<platform::ParticleEffect>())
    collectParticles(*p);
  // Soldiers: every enemy, posed by its animator when it has a figure's one, else by what its
  // AI is doing; and every other figure animator (skydivers, agents); in both cases only those
  // with no meshes of their own.
  for (platform::Enemy* e : engine.findComponents<platform::Enemy>()) {
    const platform::SceneObject& o = e->object();
    if (o.getComponentInChildren<platform::MeshRenderer>())
      continue;  // it has a look of its own
    const auto* anim = o.getComponentInChildren<platform::Animator>();
    const bool flagged = anim && isFigureAnimator(anim->parameters());
    collectFigure(o,
                  flagged ? activityFromFlags(anim->parameters()) : activityFromState(e->state()),
                  kEnemyUniform, time);
  }
  for (platform::Animator* a : engine.findComponents<platform::Animator>()) {
    const platform::SceneObject& o = a->object();
    if (!isFigureAnimator(a->parameters()) || o.getComponentInParent<platform::Enemy>() ||
        o.getComponentInChildren<platform::MeshRenderer>())
      continue;
    collectFigure(o, activityFromFlags(a->parameters()), kFriendUniform, time);
  }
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
      lightViewProj, [](const Item& item) { return item.castsShadow && item.color.a >= 1.0f; },
      nullptr, std::nullopt, stats);
}

void SceneRenderer::drawBatches(const Mat4& frustum, const std::function<bool(const Item&)>& wanted,
                                const Vec3* eye, std::optional<bool> litShadows,
                                FrameStats& stats) {
  // The six planes of the frustum (left, right, bottom, top, near, far), from its matrix rows.
  std::array<glm::vec4, 6> planes;
  const glm::mat4 t = glm::transpose(frustum);
  for (int k = 0; k < 3; ++k) {
    planes[static_cast<std::size_t>(2 * k)] = t[3] + t[k];
    planes[static_cast<std::size_t>(2 * k + 1)] = t[3] - t[k];
  }
  for (glm::vec4& p : planes)
    p /= glm::length(Vec3(p));
  auto inside = [&planes](const Item& item) {
    const Vec3 c(item.model[3]);
    for (const glm::vec4& p : planes) {
      if (glm::dot(Vec3(p), c) + p.w < -item.radius)
        return false;
    }
    return true;
  };
  draws_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!wanted(item) || (!item.ground && !inside(item)))
      continue;
    const bool coarse =
        item.coarse && (!eye || glm::length(Vec3(item.model[3]) - *eye) > kCoarseDistance);
    draws_.push_back({coarse ? item.coarse : item.mesh, static_cast<std::uint32_t>(i)});
  }
  // Opaque first, see-through things after (so what is behind them is already there); the
  // ground after what stands on it, so the depth test spares most of its pixels; and within
  // each, one run per mesh for the instanced draws.
  std::stable_sort(draws_.begin(), draws_.end(), [this](const Draw& a, const Draw& b) {
    const Item& x = items_[a.item];
    const Item& y = items_[b.item];
    const bool xClear = x.color.a < 1.0f;
    const bool yClear = y.color.a < 1.0f;
    if (xClear != yClear)
      return !xClear;
    if (x.ground != y.ground)
      return !x.ground;
    if (x.patterned != y.patterned)
      return !x.patterned;
    return std::less<const GpuMesh*>()(a.mesh, b.mesh);
  });
  const GlProgram* bound = nullptr;
  std::size_t i = 0;
  while (i < draws_.size()) {
    const GpuMesh* mesh = draws_[i].mesh;
    const bool seeThrough = items_[draws_[i].item].color.a < 1.0f;
    const bool patterned = items_[draws_[i].item].patterned;
    if (litShadows) {
      const GlProgram* program = &litProgram(*litShadows, patterned);
      if (program != bound)
        program->use();
      bound = program;
    }
    instances_.clear();
    for (; i < draws_.size() && draws_[i].mesh == mesh &&
           (items_[draws_[i].item].color.a < 1.0f) == seeThrough &&
           items_[draws_[i].item].patterned == patterned;
         ++i) {
      const Item& item = items_[draws_[i].item];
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
  // Every camera paints the whole view (it clears to its colour), so only the last one in draw
  // order is seen: the one with the highest depth. Drawing the others would only cost time.
  auto cameras = platform::Camera::allInDrawOrder(engine);
  if (cameras.size() > 1)
    cameras.erase(cameras.begin(), cameras.end() - 1);
  glViewport(0, 0, width, height);
  if (cameras.empty()) {
    // Without a camera only widgets are drawn, on a dark ground; with one, its own clear is
    // the frame's only one (a clear is a pass over every pixel).
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  collect(engine, engine.time().time());

  // The sun: the first directional light; without one the scene is lit from above.
  Vec3 lightDir{0.3f, -1.0f, 0.2f};
  Vec3 lightColor{0.8f, 0.8f, 0.8f};
  bool sunShadows = false;
  for (platform::Light* l : engine.findComponents<platform::Light>()) {
    if (l->kind() != platform::LightKind::Directional)
      continue;
    lightDir = l->object().forward();
    const Color c = l->color();
    lightColor = Vec3(c.r, c.g, c.b) * l->intensity();
    sunShadows = l->castsShadows();
    break;
  }
  lightDir = glm::normalize(lightDir);
  const Air air = airOf(engine);
  const int shadowSize = sunShadows ? settings.shadowMapSize : 0;
  ensureShadowMap(shadowSize);
  if (shadowTexture_) {
    // Filtering the comparison softens the edge but costs four lookups a pixel in software:
    // only the better presets pay for it.
    const GLint filter = settings.softShadows ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }

  bool first = true;
  for (platform::Camera* camera : cameras) {
    const platform::SceneObject& eye = camera->object();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const float far = std::max(camera->farClip() * settings.drawDistanceScale,
                               camera->nearClip() + platform::Camera::kMinClipGap);
    const Mat4 proj =
        glm::perspective(glm::radians(camera->fieldOfView()), aspect, camera->nearClip(), far);
    const Mat4 viewProj = proj * viewOf(eye);

    Mat4 lightViewProj(1.0f);
    if (shadowSize > 0) {
      const float d = settings.shadowDistance;
      const Vec3 centre = eye.position() + eye.forward() * (d * 0.5f);
      const Vec3 up = std::abs(lightDir.y) > 0.99f ? platform::kVecForward : platform::kVecUp;
      const Mat4 lightView = glm::lookAt(centre - lightDir * (d * 2.0f), centre, up);
      lightViewProj =
          glm::ortho(-d * 0.6f, d * 0.6f, -d * 0.6f, d * 0.6f, 0.1f, d * 4.0f) * lightView;
      drawShadowPass(lightViewProj, stats);
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
      glViewport(0, 0, width, height);
    }

    // In fog the sky is the fog's colour, or far hills would stand out against it.
    const Color clear = air.fogScale > 0.0f ? air.fogColor : camera->clearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    first = false;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The mirror from our axes to OpenGL's turns the winding round.
    glFrontFace(GL_CW);

    const Vec3 eyePos = eye.position();
    const bool shadows = shadowSize > 0;
    for (const GlProgram* program : {&litProgram(shadows, false), &litProgram(shadows, true)}) {
      program->use();
      glUniformMatrix4fv(program->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniformMatrix4fv(program->uniform("uLightViewProj"), 1, GL_FALSE,
                         glm::value_ptr(lightViewProj));
      glUniform3fv(program->uniform("uLightDir"), 1, glm::value_ptr(lightDir));
      glUniform3fv(program->uniform("uLightColor"), 1, glm::value_ptr(lightColor));
      glUniform3f(program->uniform("uAmbient"), 0.38f, 0.40f, 0.45f);
      glUniform3fv(program->uniform("uEye"), 1, glm::value_ptr(eyePos));
      glUniform3f(program->uniform("uFogColor"), air.fogColor.r, air.fogColor.g, air.fogColor.b);
      glUniform2f(program->uniform("uFog"), air.fogStart, air.fogScale);
      glUniform1i(program->uniform("uShadowMap"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    const std::size_t sceneItems = items_.size();
    if (air.snowfall > 0.0f)
      collectSnow(eyePos, air.snowfall, engine.time().time());
    stats.snowflakes += static_cast<int>(items_.size() - sceneItems);
    drawBatches(
        viewProj, [](const Item&) { return true; }, &eyePos, shadows, stats);
    items_.resize(sceneItems);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace app
