#include "app/desktop/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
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

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vLocal = aPosition;
  vNormal = normalize(uNormalMatrix * aNormal);
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vLocal;
in vec4 vLight;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform sampler2D uShadowMap;
uniform float uShadowTexel;
uniform int uPatterned;
uniform vec2 uPatternOffset;
float sunlit() {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float lit = 0.0;
  for (int i = -1; i <= 1; i += 2) {
    for (int j = -1; j <= 1; j += 2) {
      float d = texture(uShadowMap, p.xy + vec2(float(i), float(j)) * 0.5 * uShadowTexel).r;
      lit += (p.z - 0.002 > d) ? 0.0 : 1.0;
    }
  }
  return lit * 0.25;
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0) * sunlit();
  vec3 base = uColor.rgb;
  if (uPatterned == 1) {
    vec2 q = floor((vLocal.xz + vLocal.yy + uPatternOffset) * 4.0);
    base *= mod(q.x + q.y, 2.0) < 1.0 ? 1.0 : 0.8;
  }
  fragColor = vec4(base * (uAmbient + uLightColor * diffuse), uColor.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

constexpr Color kGroundColor{0.44f, 0.56f, 0.31f, 1.0f};
constexpr Color kTrunkColor{0.45f, 0.31f, 0.19f, 1.0f};
constexpr Color kCrownColor{0.20f, 0.46f, 0.24f, 1.0f};
constexpr Color kSparkColor{1.0f, 0.72f, 0.30f, 1.0f};
constexpr int kParticles = 24;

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

SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment), depth_(kDepthVertex, kDepthFragment) {
  using platform::PrimitiveShape;
  for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                     PrimitiveShape::Cylinder, PrimitiveShape::Plane})
    primitives_[static_cast<std::size_t>(shape)] = GpuMesh(primitiveMesh(shape));
}

SceneRenderer::~SceneRenderer() {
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
  // Depth textures sampled as values need nearest filtering on OpenGL ES.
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
      t = {terrain, grid->heights.data(), grid->heights.size(), GpuMesh(heightfieldMesh(*grid))};
    return t.mesh;
  }
  terrains_.push_back(
      {terrain, grid->heights.data(), grid->heights.size(), GpuMesh(heightfieldMesh(*grid))});
  return terrains_.back().mesh;
}

void SceneRenderer::collectTerrain(platform::Terrain& terrain, double time) {
  const platform::Heightfield* grid = terrain.heightfield();
  if (!grid)
    return;
  const platform::SceneObject& object = terrain.object();
  const Mat4 model = object.localToWorld();
  items_.push_back({&terrainMesh(terrain), model, kGroundColor, {}, false, false, true});
  if (!terrain.drawTreesAndFoliage())
    return;
  // One tree in every few cells, denser with a finer detail map; crowns sway when the
  // terrain carries its wind object.
  const float density = 0.04f + 0.12f * static_cast<float>(terrain.detailResolution()) /
                                    static_cast<float>(platform::Terrain::kMaxDetailResolution);
  const bool wind = terrain.firstChild() != nullptr;
  const GpuMesh& cylinder =
      primitives_[static_cast<std::size_t>(platform::PrimitiveShape::Cylinder)];
  const GpuMesh& sphere = primitives_[static_cast<std::size_t>(platform::PrimitiveShape::Sphere)];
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
      items_.push_back({&cylinder, trunk, kTrunkColor, {}, false, true, false});
      items_.push_back({&sphere, crown, kCrownColor, {}, false, true, false});
    }
  }
}

void SceneRenderer::collectParticles(platform::ParticleEffect& effect) {
  if (!effect.isPlaying())
    return;
  // Sparks thrown up and out from the effect's place, each on a one-second cycle of its own.
  const Vec3 origin = effect.object().position();
  const float t0 = static_cast<float>(effect.elapsed());
  const GpuMesh& box = primitives_[static_cast<std::size_t>(platform::PrimitiveShape::Box)];
  for (int i = 0; i < kParticles; ++i) {
    const float t = std::fmod(t0 + static_cast<float>(i) / kParticles, 1.0f);
    const float a = 6.2831853f * hash01(i, 3);
    const Vec3 v{std::cos(a) * 1.5f, 3.0f + 2.0f * hash01(i, 5), std::sin(a) * 1.5f};
    const Vec3 p = origin + v * t + Vec3(0.0f, -4.9f * t * t, 0.0f);
    const float size = 0.14f * (1.0f - t);
    Mat4 m = glm::scale(glm::translate(Mat4(1.0f), p), Vec3(size));
    items_.push_back({&box, m, kSparkColor, {}, false, false, false});
  }
}

void SceneRenderer::collect(platform::Engine& engine, double time) {
  items_.clear();
  for (platform::MeshRenderer* r : engine.findComponents<platform::MeshRenderer>()) {
    const platform::Material& mat = *r->material();
    items_.push_back({&primitives_[static_cast<std::size_t>(r->shape())],
                      r->object().localToWorld(), mat.color(),
                      mat.textureOffset(platform::Material::kMainTexture), !mat.texture().empty(),
                      r->castShadows(), false});
  }
  for (platform::Terrain* t : engine.findComponents<platform::Terrain>())
    collectTerrain(*t, time);
  for (platform::ParticleEffect* p : engine.findComponents<platform::ParticleEffect>())
    collectParticles(*p);
  // Opaque first; see-through things after, so what is behind them is already there.
  std::stable_partition(items_.begin(), items_.end(),
                        [](const Item& i) { return i.color.a >= 1.0f; });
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
  const GLint model = depth_.uniform("uModel");
  for (const Item& item : items_) {
    if (!item.castsShadow || item.color.a < 1.0f)
      continue;
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    item.mesh->draw();
    ++stats.drawCalls;
  }
}

void SceneRenderer::draw(platform::Engine& engine, int width, int height,
                         const RenderSettings& settings, FrameStats& stats) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const auto cameras = platform::Camera::allInDrawOrder(engine);
  glViewport(0, 0, width, height);
  glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty())
    return;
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
  const int shadowSize = sunShadows ? settings.shadowMapSize : 0;
  ensureShadowMap(shadowSize);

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

    const Color clear = camera->clearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    first = false;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The mirror from our axes to OpenGL's turns the winding round.
    glFrontFace(GL_CW);

    lit_.use();
    glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3fv(lit_.uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(lit_.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3f(lit_.uniform("uAmbient"), 0.38f, 0.40f, 0.45f);
    glUniform1i(lit_.uniform("uShadows"), shadowSize > 0 ? 1 : 0);
    glUniform1f(lit_.uniform("uShadowTexel"),
                shadowSize > 0 ? 1.0f / static_cast<float>(shadowSize) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(lit_.uniform("uShadowMap"), 0);
    const GLint uModel = lit_.uniform("uModel");
    const GLint uNormal = lit_.uniform("uNormalMatrix");
    const GLint uColor = lit_.uniform("uColor");
    const GLint uPatterned = lit_.uniform("uPatterned");
    const GLint uOffset = lit_.uniform("uPatternOffset");
    const Vec3 eyePos = eye.position();
    bool blending = false;
    for (const Item& item : items_) {
      const Vec3 at{item.model[3]};
      // Ground is never culled by distance; things standing on it are.
      if (!item.ground && glm::length(at - eyePos) > far)
        continue;
      if (item.color.a < 1.0f && !blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        blending = true;
      }
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
      glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
      glUniform4f(uColor, item.color.r, item.color.g, item.color.b, item.color.a);
      glUniform1i(uPatterned, item.patterned ? 1 : 0);
      glUniform2f(uOffset, item.patternOffset.x, item.patternOffset.y);
      item.mesh->draw();
      ++stats.drawCalls;
      ++stats.objectsDrawn;
    }
    if (blending) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace app
