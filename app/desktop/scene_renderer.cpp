/*
 * Turns the engine's scene into one sorted list of items and draws that list with instancing. Each
 * frame, draw picks the camera, has collect refill items_, chooses the light and sizes the shadow
 * map; then drawBatches walks the list once for the shadow pass, if there is one, and once for the
 * lit pass. The sort order set in collect is what lets drawBatches find its runs, and the batches
 * share one instance buffer that is refilled before each draw call. The shadow pass leaves its own
 * frame buffer, viewport and culling state behind, so draw sets these again before the lit pass.
 */
#include "app/desktop/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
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

// The attribute locations jump because a mat4 takes four of them (2 to 5) and a mat3 three (6 to
// 8). They have to agree with the way the vertex arrays are set up for MeshInstance.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iPattern;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
out float vFacing;
out vec3 vLocal;
out vec4 vLight;
out vec4 vColor;
out vec3 vPattern;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vLocal = aPosition;
  // Faces are flat, so their light is the same all over: worked out here, once a vertex.
  vFacing = max(dot(normalize(iNormal * aNormal), -uLightDir), 0.0);
  vLight = uLightViewProj * world;
  vColor = iColor;
  vPattern = iPattern.xyz;
  gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit, and the small 0.002 taken off the depth keeps a
// surface from shadowing itself. The pattern is a chequer of quarter-unit cells in the mesh's own
// space, so it stretches with the object's scale: local (0.3, 0, 0.1) without offset falls in cell
// (1, 0), whose sum is odd, and is darkened to 0.8.
constexpr const char* kLitFragment = R"(
in float vFacing;
in vec3 vLocal;
in vec4 vLight;
in vec4 vColor;
in vec3 vPattern;
out vec4 fragColor;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform mediump sampler2DShadow uShadowMap;
float sunlit() {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  // One lookup, compared and filtered by the sampler: a soft edge four texels wide.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.002));
}
void main() {
  // Faces turned from the sun need no shadow lookup.
  float diffuse = vFacing > 0.0 ? vFacing * sunlit() : 0.0;
  vec3 base = vColor.rgb;
  if (vPattern.x > 0.5) {
    vec2 q = floor((vLocal.xz + vLocal.yy + vPattern.yz) * 4.0);
    base *= mod(q.x + q.y, 2.0) < 1.0 ? 1.0 : 0.8;
  }
  fragColor = vec4(base * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

// Uses the same locations 0 and 2 as the lit shader, because both passes draw the same vertex
// arrays.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// The colour goes nowhere, as the shadow frame buffer has no colour attachment; only the depth is
// kept.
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
  // The casts to unsigned come before the products, so overflow wraps instead of being undefined.
  auto h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
  // never rounds up to 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Built from position and rotation alone, so a scale on the camera's object does not distort the
// view. The mirror along z reverses the winding on screen, which is why draw sets clockwise faces
// as the front.
Mat4 viewOf(const platform::SceneObject& object) {
  const Mat4 world =
      glm::translate(Mat4(1.0f), object.position()) * glm::mat4_cast(object.rotation());
  // Our world looks down +z; OpenGL's eye space looks down -z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment), depth_(kDepthVertex, kDepthFragment) {
  // The buffer has to exist before the meshes are made, since each one is handed its name.
  glGenBuffers(1, &instanceBuffer_);
  using platform::PrimitiveShape;
  // The value of the shape is its index into primitives_, here and wherever an item looks up its
  // mesh. A new shape needs a longer array and a place in this list.
  for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                     PrimitiveShape::Cylinder, PrimitiveShape::Plane})
    primitives_[static_cast<std::size_t>(shape)] = GpuMesh(primitiveMesh(shape), instanceBuffer_);
}

// Deletes GL objects by name, so the context has to be current still.
SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  if (shadowTexture_)
    glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_)
    glDeleteFramebuffers(1, &shadowFbo_);
}

// Makes the shadow map match `size`, where 0 means none and frees what was there. The same size
// returns at once, so calling this each frame costs nothing until the setting or the light
// changes. After making a map it leaves the shadow frame buffer bound.
void SceneRenderer::ensureShadowMap(int size) {
  if (size == shadowSize_)
    return;
  if (shadowTexture_)
    glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_)
    glDeleteFramebuffers(1, &shadowFbo_);
  // Zeroed so that neither the early return below nor the destructor leaves a deleted name in use.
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
  // The lookup gives 1, meaning lit, where the point is no farther from the light than the stored
  // depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  // With only a depth attachment, drawing and reading of colour are turned off so the frame buffer
  // counts as complete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// Expects a terrain that has a grid; collectTerrain checks for that before it calls.
const GpuMesh& SceneRenderer::terrainMesh(platform::Terrain& terrain) {
  const platform::Heightfield* grid = terrain.heightfield();
  // Entries whose terrain reference no longer holds are dropped first, which also frees their GPU
  // meshes.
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
  // The ground casts no shadow itself, but the lit pass still shades it with the shadows of other
  // things.
  items_.push_back({&terrainMesh(terrain), model, kGroundColor, {}, false, false, true});
  if (!terrain.drawTreesAndFoliage())
    return;
  // One tree in every few cells, denser with a finer detail map; crowns sway when the
  // terrain carries its wind object.
  const float density = 0.04f + 0.12f * static_cast<float>(terrain.detailResolution()) /
                                    static_cast<float>(platform::Terrain::kMaxDetailResolution);
  // Any child of the terrain counts as wind; its kind is not looked at.
  const bool wind = terrain.firstChild() != nullptr;
  const GpuMesh& cylinder =
      primitives_[static_cast<std::size_t>(platform::PrimitiveShape::Cylinder)];
  const GpuMesh& sphere = primitives_[static_cast<std::size_t>(platform::PrimitiveShape::Sphere)];
  // The outermost samples are left out. A tree is moved by up to half a cell from its sample, so
  // from column 1 it can reach 0.5 cells at the least and stays on the grid.
  for (int r = 1; r + 1 < grid->rows; ++r) {
    for (int c = 1; c + 1 < grid->columns; ++c) {
      // The density is the share of samples that may get a tree: 0.04 at detail 0, 0.10 at half
      // the maximum and 0.16 at the maximum. As the hash depends only on the cell, the same trees
      // come back every frame.
      if (hash01(c, r) >= density)
        continue;
      const float x = (static_cast<float>(c) + hash01(r, c) - 0.5f) * grid->spacing;
      const float z = (static_cast<float>(r) + hash01(c + 7, r) - 0.5f) * grid->spacing;
      // The height is read at the shifted place, not at the sample, so the trunk's foot meets the
      // slope.
      const Vec3 base{x, grid->heightAt(x, z), z};
      // Trees keep to the slopes and leave the level ground open for play.
      if (base.y < 0.3f)
        continue;
      // The phase differs from cell to cell, so crowns do not move in step. The sum is worked out
      // in double, which keeps the motion smooth when the time has grown large.
      const float sway =
          wind ? 0.08f * static_cast<float>(std::sin(time * 1.7 + c * 0.9 + r)) : 0.0f;
      // The cylinder is 2 tall, so a scale of 0.75 makes a trunk of 1.5, and raising its centre by
      // 0.75 puts the foot on the ground.
      Mat4 trunk = glm::translate(model, base + Vec3(0.0f, 0.75f, 0.0f));
      trunk = glm::scale(trunk, Vec3(0.25f, 0.75f, 0.25f));
      // The crown is 1.9 high around 2.3, so it spans 1.35 to 3.25 and covers the trunk's top at
      // 1.5.
      Mat4 crown = glm::translate(model, base + Vec3(sway, 2.3f, 0.0f));
      crown = glm::scale(crown, Vec3(1.4f, 1.9f, 1.4f));
      items_.push_back({&cylinder, trunk, kTrunkColor, {}, false, true, false});
      items_.push_back({&sphere, crown, kCrownColor, {}, false, true, false});
    }
  }
}

// No particle is stored between frames: each spark's place follows from the elapsed time and its
// number alone.
void SceneRenderer::collectParticles(platform::ParticleEffect& effect) {
  if (!effect.isPlaying())
    return;
  // Sparks thrown up and out from the effect's place, each on a one-second cycle of its own.
  const Vec3 origin = effect.object().position();
  const float t0 = static_cast<float>(effect.elapsed());
  const GpuMesh& box = primitives_[static_cast<std::size_t>(platform::PrimitiveShape::Box)];
  for (int i = 0; i < kParticles; ++i) {
    // Spark i runs i/24 of a cycle ahead, so the sparks leave one after another instead of in a
    // burst.
    const float t = std::fmod(t0 + static_cast<float>(i) / kParticles, 1.0f);
    const float a = 6.2831853f * hash01(i, 3);
    const Vec3 v{std::cos(a) * 1.5f, 3.0f + 2.0f * hash01(i, 5), std::sin(a) * 1.5f};
    // Plain ballistic flight, with 4.9 as half of gravity. A spark thrown up at 4 is 2 - 1.225 =
    // 0.775 above the origin after half a second.
    const Vec3 p = origin + v * t + Vec3(0.0f, -4.9f * t * t, 0.0f);
    // Shrinks towards nothing by the end of the cycle, so the jump back to the origin is not seen.
    const float size = 0.14f * (1.0f - t);
    Mat4 m = glm::scale(glm::translate(Mat4(1.0f), p), Vec3(size));
    items_.push_back({&box, m, kSparkColor, {}, false, false, false});
  }
}

void SceneRenderer::collect(platform::Engine& engine, double time) {
  items_.clear();
  for (platform::MeshRenderer* r : engine.findComponents<platform::MeshRenderer>()) {
    // The texture itself is not drawn: a material that names one gets the shader's chequer,
    // shifted by the texture offset.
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
  // Opaque first, see-through things after (so what is behind them is already there), and
  // within each, one run per mesh for the instanced draws.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    const bool aClear = a.color.a < 1.0f;
    const bool bClear = b.color.a < 1.0f;
    if (aClear != bClear)
      return !aClear;
    // Ground after what stands on it, so the depth test spares most of its pixels.
    if (a.ground != b.ground)
      return !a.ground;
    // std::less gives a total order even for pointers into different arrays, which the plain
    // operator does not promise. Which mesh comes first does not matter, only that equal ones end
    // up side by side.
    return std::less<const GpuMesh*>()(a.mesh, b.mesh);
  });
}

// Needs a shadow map made by ensureShadowMap.
void SceneRenderer::drawShadowPass(const Mat4& lightViewProj, FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  // Depth writes have to be on, or the clear below would leave the old depths in place.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides of a face are drawn, so a one-sided plane casts a shadow whichever way it is turned
  // to the light.
  glDisable(GL_CULL_FACE);
  depth_.use();
  glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  // See-through items cast no shadow. An item that does cast one is counted in the stats here and
  // again in the lit pass.
  drawBatches([](const Item& item) { return item.castsShadow && item.color.a >= 1.0f; }, stats);
}

// The caller has already bound the program, its uniforms and the target.
void SceneRenderer::drawBatches(const std::function<bool(const Item&)>& wanted, FrameStats& stats) {
  // items_ is grouped by mesh (see collect), so each run of one mesh is one instanced draw.
  std::size_t i = 0;
  while (i < items_.size()) {
    const GpuMesh* mesh = items_[i].mesh;
    const bool seeThrough = items_[i].color.a < 1.0f;
    instances_.clear();
    // A run also ends where opaque changes to see-through, because the blend state differs. The
    // first item always matches itself, so the index moves on even if `wanted` turns the whole run
    // down.
    for (; i < items_.size() && items_[i].mesh == mesh && (items_[i].color.a < 1.0f) == seeThrough;
         ++i) {
      const Item& item = items_[i];
      if (!wanted(item))
        continue;
      MeshInstance in{};
      std::memcpy(in.model, glm::value_ptr(item.model), sizeof in.model);
      // The inverse transpose keeps normals at right angles to their faces under uneven scale,
      // such as that of the tree crowns.
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
      std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
      in.color[0] = item.color.r;
      in.color[1] = item.color.g;
      in.color[2] = item.color.b;
      in.color[3] = item.color.a;
      in.pattern[0] = item.patterned ? 1.0f : 0.0f;
      in.pattern[1] = item.patternOffset.x;
      in.pattern[2] = item.patternOffset.y;
      instances_.push_back(in);
    }
    if (instances_.empty())
      continue;
    // See-through faces are still tested against the depth of opaque ones but write none, so they
    // do not hide what is drawn after them.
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
    // Put back at once, since later opaque runs and depth clears need depth writes on.
    if (seeThrough) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
}

void SceneRenderer::draw(platform::Engine& engine, int width, int height,
                         const RenderSettings& settings, FrameStats& stats) {
  // The target is remembered because the shadow pass binds a frame buffer of its own.
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  // Every camera paints the whole view (it clears to its colour), so only the last one in draw
  // order is seen: the one with the highest depth. Drawing the others would only cost time.
  auto cameras = platform::Camera::allInDrawOrder(engine);
  if (cameras.size() > 1)
    cameras.erase(cameras.begin(), cameras.end() - 1);
  // Painted before the cameras are looked at, so a scene without one shows a plain dark background
  // and not the frame before.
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
  // Without a shadow-casting sun the size is 0, which frees the map and turns the lookup off in
  // the shader.
  const int shadowSize = sunShadows ? settings.shadowMapSize : 0;
  ensureShadowMap(shadowSize);

  bool first = true;
  for (platform::Camera* camera : cameras) {
    const platform::SceneObject& eye = camera->object();
    // A height of 0 is taken as 1 to avoid dividing by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // However small the draw distance scale, the far plane stays beyond the near one, as the
    // projection needs.
    const float far = std::max(camera->farClip() * settings.drawDistanceScale,
                               camera->nearClip() + platform::Camera::kMinClipGap);
    const Mat4 proj =
        glm::perspective(glm::radians(camera->fieldOfView()), aspect, camera->nearClip(), far);
    const Mat4 viewProj = proj * viewOf(eye);

    Mat4 lightViewProj(1.0f);
    if (shadowSize > 0) {
      // The shadow box is centred half the shadow distance ahead of the camera. With d = 50 the
      // centre is 25 ahead, the light's eye 100 back from it, and the box reaches 30 to each side
      // and from 0.1 to 200 in depth.
      const float d = settings.shadowDistance;
      const Vec3 centre = eye.position() + eye.forward() * (d * 0.5f);
      // lookAt fails when up is parallel to the view direction, so a nearly vertical light uses
      // forward instead.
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
    // Set again for each camera, as the shadow pass turns culling off.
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
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(lit_.uniform("uShadowMap"), 0);
    const Vec3 eyePos = eye.position();
    // The distance is measured to the item's origin, not to its nearest point.
    drawBatches(
        [&](const Item& item) {
          // Ground is never culled by distance; things standing on it are.
          return item.ground || glm::length(Vec3(item.model[3]) - eyePos) <= far;
        },
        stats);
  }
  // Turned off again so that whatever draws next does not inherit the 3D state.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace app
