#include "app/render/scene_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/render/mesh_data.hpp"
#include "app/render/soldier_figure.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/figure_activity.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/render_proxy.hpp"
#include "platform/graphics/render_world.hpp"
#include "platform/graphics/scatter_hash.hpp"

namespace app {

using platform::Color;
using platform::Mat4;
using platform::PrimitiveShape;
using platform::RenderKind;
using platform::RenderProxy;
using platform::scatterHash;
using platform::Vec3;

namespace {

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

Mat4 viewOf(Vec3 position, platform::Quat rotation) {
  const Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  // Our world looks down +z; OpenGL's eye space looks down -z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

}  // namespace

void SceneView::addPrimitive(PrimitiveShape shape, const Mat4& model, Color color,
                             bool castsShadow) {
  const float scale = std::max(
      {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  SceneItem item;
  item.mesh = {MeshKey::Source::Primitive, shape, {}};
  item.coarse = MeshKey{MeshKey::Source::CoarsePrimitive, shape, {}};
  item.model = model;
  item.color = color;
  item.color2 = color;
  item.castsShadow = castsShadow;
  item.radius = primitiveRadius(shape) * scale;
  items_.push_back(item);
}

void SceneView::addMesh(const RenderProxy& proxy) {
  const platform::MeshLook& look = proxy.mesh();
  addPrimitive(look.shape, proxy.model, look.color, look.castsShadows);
  items_.back().patternOffset = look.patternOffset;
  items_.back().patterned = look.patterned;
}

void SceneView::addTerrain(const RenderProxy& proxy, double time) {
  const platform::TerrainLook& look = proxy.terrain();
  if (!look.grid)
    return;
  const Mat4& model = proxy.model;
  SceneItem ground;
  ground.mesh = {MeshKey::Source::Terrain, {}, proxy.id};
  ground.model = model;
  ground.color = look.lowColor;
  ground.color2 = look.highColor;
  ground.ground = true;
  items_.push_back(ground);
  // Crowns sway when the terrain carries its wind object, each tree on a phase of its own.
  for (const platform::TerrainTree& tree : look.trees) {
    const float sway =
        look.wind ? 0.08f * static_cast<float>(std::sin(time * 1.7 + tree.column * 0.9 + tree.row))
                  : 0.0f;
    Mat4 trunk = glm::translate(model, tree.base + Vec3(0.0f, 0.75f, 0.0f));
    trunk = glm::scale(trunk, Vec3(0.25f, 0.75f, 0.25f));
    Mat4 crown = glm::translate(model, tree.base + Vec3(sway, 2.3f, 0.0f));
    crown = glm::scale(crown, Vec3(1.4f, 1.9f, 1.4f));
    addPrimitive(PrimitiveShape::Cylinder, trunk, kTrunkColor, true);
    addPrimitive(PrimitiveShape::Sphere, crown, kCrownColor, true);
  }
}

void SceneView::addSparks(const RenderProxy& proxy, double time) {
  // Sparks thrown up and out from the effect's place, each on a one-second cycle of its own.
  const platform::ParticlesLook& look = proxy.particles();
  const Vec3 origin = proxy.position;
  const auto t0 = static_cast<float>(time - look.startedAt);
  for (int i = 0; i < kParticles; ++i) {
    const float t = std::fmod(t0 + static_cast<float>(i) / kParticles, 1.0f);
    const float a = 6.2831853f * scatterHash(i, 3);
    const Vec3 v{std::cos(a) * 1.5f, 3.0f + 2.0f * scatterHash(i, 5), std::sin(a) * 1.5f};
    const Vec3 p = origin + v * t + Vec3(0.0f, -4.9f * t * t, 0.0f);
    const float size = 0.14f * (1.0f - t);
    addPrimitive(PrimitiveShape::Box, glm::scale(glm::translate(Mat4(1.0f), p), Vec3(size)),
                 kSparkColor, false);
  }
}

void SceneView::addFigure(const RenderProxy& proxy, double time) {
  // Each figure's limbs swing on a phase of its own, from where it stands, so a squad does not
  // march in step.
  const platform::FigureLook& look = proxy.figure();
  const Vec3 at = proxy.position;
  const double phase = std::fmod(std::abs(at.x * 0.37 + at.z * 0.61), 1.0);
  const Color uniform =
      look.uniform == platform::FigureUniform::Enemy ? kEnemyUniform : kFriendUniform;
  const SoldierPose pose = poseFor(look.activity, time + phase, time - look.activitySince);
  for (const FigurePart& part : soldierParts(pose, uniform))
    addPrimitive(part.shape, proxy.model * part.model, part.color, true);
}

void SceneView::addSnow(double time) {
  // Flakes fill a box round the eye and fall through it; each keeps its place in the world, so
  // walking moves through the snow, and one leaving the box comes back in on the far side.
  const int flakes = static_cast<int>(std::lround(kMostSnowflakes * snowfall_));
  const Vec3 box{2.0f * kSnowReach, kSnowHeight, 2.0f * kSnowReach};
  const Vec3 low = eye_ - Vec3(kSnowReach, kSnowHeight * 0.35f, kSnowReach);
  const float t = static_cast<float>(std::fmod(time, 3600.0));
  // v moved by whole box sizes into [lo, lo + size).
  auto wrap = [](float v, float lo, float size) { return v - size * std::floor((v - lo) / size); };
  for (int i = 0; i < flakes; ++i) {
    const float drift = 0.3f * std::sin(t * 0.9f + static_cast<float>(i));
    const Vec3 seed{scatterHash(i, 11) * box.x, scatterHash(i, 13) * box.y,
                    scatterHash(i, 17) * box.z};
    const float fall = t * (0.9f + 0.6f * scatterHash(i, 19));
    const Vec3 p{wrap(seed.x + drift, low.x, box.x), wrap(seed.y - fall, low.y, box.y),
                 wrap(seed.z + drift * 0.5f, low.z, box.z)};
    Mat4 m = glm::translate(Mat4(1.0f), p);
    m = glm::rotate(m, static_cast<float>(i), Vec3(0.3f, 1.0f, 0.2f));
    addPrimitive(PrimitiveShape::Box, glm::scale(m, Vec3(kSnowflakeSize)), kSnowColor, false);
    items_.back().mesh = *items_.back().coarse;
  }
  snowflakes_ = flakes;
}

void SceneView::addBillboard(const RenderProxy& proxy, double time) {
  const platform::BillboardLook& look = proxy.billboard();
  if (!look.shownAt(time) || !(look.size > 0.0f))
    return;
  // Turned by when it was flashed, so shots in a row do not show one and the same star.
  const float spin = 6.2831853f * scatterHash(static_cast<int>(look.shownFrom * 997.0), 23);
  billboards_.push_back({proxy.position, look.size, look.color, spin});
}

void SceneView::build(platform::RenderWorld& world, double time, float aspect,
                      const RenderSettings& settings) {
  items_.clear();
  billboards_.clear();
  snowflakes_ = 0;
  lightViewProj_.reset();
  world.refresh();
  // Every camera paints the whole view (it clears to its colour), so only the last one in draw
  // order is seen: the one with the highest depth. Drawing the others would only cost time.
  const std::vector<const RenderProxy*> cameras = world.camerasInDrawOrder();
  hasCamera_ = !cameras.empty();
  if (!hasCamera_)
    return;
  const RenderProxy& eye = *cameras.back();
  const platform::CameraLook& camera = eye.camera();
  const float far = std::max(camera.farClip * settings.drawDistanceScale,
                             camera.nearClip + platform::Camera::kMinClipGap);
  const Mat4 proj =
      glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, far);
  viewProj_ = proj * viewOf(eye.position, eye.rotation);
  eye_ = eye.position;
  eyeRight_ = eye.rotation * platform::kVecRight;
  eyeUp_ = eye.rotation * platform::kVecUp;

  // The sun: the first directional light; without one the scene is lit from above.
  lightDirection_ = Vec3(0.3f, -1.0f, 0.2f);
  lightColor_ = Vec3(0.8f, 0.8f, 0.8f);
  bool sunShadows = false;
  if (const RenderProxy* sun = world.sun()) {
    const platform::LightLook& light = sun->light();
    lightDirection_ = sun->forward();
    lightColor_ = Vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
    sunShadows = light.castsShadows;
  }
  lightDirection_ = glm::normalize(lightDirection_);
  if (sunShadows && settings.shadowMapSize > 0) {
    // Over the stretch of the shadow distance in front of the eye.
    const float d = settings.shadowDistance;
    const Vec3 centre = eye.position + eye.forward() * (d * 0.5f);
    const Vec3 up = std::abs(lightDirection_.y) > 0.99f ? platform::kVecForward : platform::kVecUp;
    const Mat4 lightView = glm::lookAt(centre - lightDirection_ * (d * 2.0f), centre, up);
    lightViewProj_ =
        glm::ortho(-d * 0.6f, d * 0.6f, -d * 0.6f, d * 0.6f, 0.1f, d * 4.0f) * lightView;
  }

  // The air: fog and snow as the scene's first air asks.
  fogColor_ = {0.0f, 0.0f, 0.0f, 1.0f};
  fogStart_ = fogScale_ = snowfall_ = 0.0f;
  if (const RenderProxy* air = world.air()) {
    const platform::AirLook& look = air->air();
    if (look.hasFog()) {
      fogColor_ = look.fogColor;
      fogStart_ = look.fogStart;
      fogScale_ = 1.0f / (look.fogEnd - look.fogStart);
    }
    snowfall_ = look.snowfall;
  }
  clearColor_ = fogScale_ > 0.0f ? fogColor_ : camera.clearColor;

  for (const RenderProxy* mesh : world.proxies(RenderKind::Mesh))
    addMesh(*mesh);
  for (const RenderProxy* terrain : world.proxies(RenderKind::Terrain))
    addTerrain(*terrain, time);
  // An effect on an object that carries air is that air's snowfall, drawn round the eye, not
  // sparks.
  const std::vector<const RenderProxy*> airs = world.proxies(RenderKind::Air);
  for (const RenderProxy* effect : world.proxies(RenderKind::Particles)) {
    const bool onAir = std::any_of(airs.begin(), airs.end(), [effect](const RenderProxy* a) {
      return a->object == effect->object;
    });
    if (effect->particles().playing && !onAir)
      addSparks(*effect, time);
  }
  for (const RenderProxy* figure : world.proxies(RenderKind::Figure))
    addFigure(*figure, time);
  if (snowfall_ > 0.0f)
    addSnow(time);
  for (const RenderProxy* billboard : world.proxies(RenderKind::Billboard))
    addBillboard(*billboard, time);
}

void SceneView::select(const Mat4& frustum, const std::function<bool(const SceneItem&)>& wanted,
                       const Vec3* eye, std::vector<SceneDraw>& out) const {
  // The six planes of the frustum (left, right, bottom, top, near, far), from its matrix rows.
  std::array<glm::vec4, 6> planes;
  const glm::mat4 t = glm::transpose(frustum);
  for (int k = 0; k < 3; ++k) {
    planes[static_cast<std::size_t>(2 * k)] = t[3] + t[k];
    planes[static_cast<std::size_t>(2 * k + 1)] = t[3] - t[k];
  }
  for (glm::vec4& p : planes)
    p /= glm::length(Vec3(p));
  auto inside = [&planes](const SceneItem& item) {
    const Vec3 c(item.model[3]);
    for (const glm::vec4& p : planes) {
      if (glm::dot(Vec3(p), c) + p.w < -item.radius)
        return false;
    }
    return true;
  };
  out.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SceneItem& item = items_[i];
    if (!wanted(item) || (!item.ground && !inside(item)))
      continue;
    const bool coarse =
        item.coarse && (!eye || glm::length(Vec3(item.model[3]) - *eye) > kCoarseDistance);
    out.push_back({coarse ? *item.coarse : item.mesh, static_cast<std::uint32_t>(i)});
  }
  // Opaque first, see-through things after (so what is behind them is already there); the
  // ground after what stands on it, so the depth test spares most of its pixels; and within
  // each, one run per mesh for the instanced draws.
  std::stable_sort(out.begin(), out.end(), [this](const SceneDraw& a, const SceneDraw& b) {
    const SceneItem& x = items_[a.item];
    const SceneItem& y = items_[b.item];
    if (x.seeThrough() != y.seeThrough())
      return !x.seeThrough();
    if (x.ground != y.ground)
      return !x.ground;
    if (x.patterned != y.patterned)
      return !x.patterned;
    return a.mesh < b.mesh;
  });
}

}  // namespace app
