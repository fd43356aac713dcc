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
constexpr int kParticles = 24;
// Snow: this many flakes at the heaviest fall, in a box this far round the eye and this tall.
// Their colour is above white so that even their shaded faces read as snow.
constexpr int kMostSnowflakes = 1500;
constexpr float kSnowReach = 14.0f;
constexpr float kSnowHeight = 12.0f;
constexpr float kSnowflakeSize = 0.07f;
constexpr Color kSnowColor{0.96f, 0.97f, 1.0f, 1.0f};
// Haze over this share of the drawn distance when the air has no fog of its own, and fog never
// ends further than this share of it.
constexpr float kHazeStart = 0.45f;
constexpr float kFogReach = 0.95f;
// Indoors nothing; out of doors the horizon is the sky's colour lifted towards a warm white.
constexpr Color kHorizonLight{1.0f, 0.94f, 0.84f, 1.0f};
constexpr float kHorizonLift = 0.45f;
// The sharp cascade covers this much of the shadow distance round the eye.
constexpr float kNearCascadeShare = 0.3f;

// The six planes of a frustum (left, right, bottom, top, near, far), from its matrix rows.
std::array<glm::vec4, 6> planesOf(const Mat4& frustum) {
  std::array<glm::vec4, 6> planes;
  const glm::mat4 t = glm::transpose(frustum);
  for (int k = 0; k < 3; ++k) {
    planes[static_cast<std::size_t>(2 * k)] = t[3] + t[k];
    planes[static_cast<std::size_t>(2 * k + 1)] = t[3] - t[k];
  }
  for (glm::vec4& p : planes)
    p /= glm::length(Vec3(p));
  return planes;
}

bool touches(const std::array<glm::vec4, 6>& planes, Vec3 centre, float radius) {
  for (const glm::vec4& p : planes) {
    if (glm::dot(Vec3(p), centre) + p.w < -radius)
      return false;
  }
  return true;
}

Color mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// A light's box of half-size `half` round `centre`, looking along `direction`, moved by less than
// a texel so that its texels keep their places in the world as the centre moves.
Mat4 lightBox(Vec3 centre, float half, Vec3 direction, int texels) {
  const Vec3 up = std::abs(direction.y) > 0.99f ? platform::kVecForward : platform::kVecUp;
  const float depth = std::max(half * 4.0f, 60.0f);
  const Mat4 view = glm::lookAt(centre - direction * (depth * 0.5f), centre, up);
  Mat4 box = glm::ortho(-half, half, -half, half, 0.1f, depth) * view;
  const glm::vec4 origin = box * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const float perTexel = static_cast<float>(texels) * 0.5f;
  const glm::vec2 snapped = glm::round(glm::vec2(origin) * perTexel) / perTexel;
  box[3][0] += snapped.x - origin.x;
  box[3][1] += snapped.y - origin.y;
  return box;
}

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
  item.centre = Vec3(model[3]);
  item.anchor = item.centre;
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
  const float scale = std::max(
      {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  const auto& bounds = chunkBounds(look);
  for (std::size_t k = 0; k < bounds.size(); ++k) {
    SceneItem ground;
    ground.mesh = {MeshKey::Source::Terrain, {}, proxy.id, static_cast<std::uint16_t>(k)};
    ground.model = model;
    ground.color = look.lowColor;
    ground.color2 = look.highColor;
    ground.ground = true;
    ground.centre = Vec3(model * glm::vec4(bounds[k].first, 1.0f));
    ground.anchor = ground.centre;
    ground.radius = bounds[k].second * scale;
    items_.push_back(ground);
  }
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
  const SoldierPose pose = poseFor(look.activity, time + phase, time - look.activitySince);
  for (const FigurePart& part : soldierParts(pose, look.uniform)) {
    addPrimitive(part.shape, proxy.model * part.model, part.color,
                 part.detail == PartDetail::ShadowOnly);
    SceneItem& item = items_.back();
    item.anchor = at;
    item.detail = static_cast<SceneItem::Detail>(part.detail);
  }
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
    // One unlit triangle: a flake is a few pixels, and a box of twelve lit faces looked the same.
    items_.back().mesh = MeshKey{MeshKey::Source::Flake, {}, {}};
    items_.back().coarse.reset();
    items_.back().unlit = true;
  }
  snowflakes_ = flakes;
}

const std::vector<std::pair<Vec3, float>>& SceneView::chunkBounds(
    const platform::TerrainLook& look) {
  for (const KeptBounds& kept : keptBounds_) {
    if (kept.grid == look.grid && kept.horizon == look.horizon)
      return kept.chunks;
  }
  // A grid seen for the first time (a terrain or two a scene): the ones no longer drawn go.
  std::erase_if(keptBounds_, [](const KeptBounds& k) { return k.grid.use_count() <= 1; });
  KeptBounds kept{look.grid, look.horizon, {}};
  for (const TerrainChunk& chunk : terrainChunks(*look.grid, look.horizon))
    kept.chunks.emplace_back(chunk.centre, chunk.radius);
  keptBounds_.push_back(std::move(kept));
  return keptBounds_.back().chunks;
}

void SceneView::placeShadows(const RenderProxy& eye, Vec3 forward, const RenderSettings& settings) {
  // The wide box over the stretch of the shadow distance in front of the eye, as before; the
  // sharp one round the eye, where a shadow's edge is seen up close.
  const float d = settings.shadowDistance;
  const int cascades = std::clamp(settings.shadowCascades, 1, kMaxShadowCascades);
  const int size = settings.shadowMapSize;
  int k = 0;
  if (cascades > 1) {
    const float r = d * kNearCascadeShare;
    cascades_[0] = lightBox(eye.position + forward * (r * 0.6f), r, lightDirection_, size);
    k = 1;
  }
  cascades_[static_cast<std::size_t>(k)] =
      lightBox(eye.position + forward * (d * 0.5f), d * 0.6f, lightDirection_, size);
  shadowCascades_ = cascades;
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
  shadowCascades_ = 0;
  hasSky_ = false;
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
  if (sunShadows && settings.shadowMapSize > 0)
    placeShadows(eye, eye.forward(), settings);

  // The air: fog and snow as the scene's first air asks; out of doors a haze besides, and the
  // sky's gradient, whose horizon is the colour everything far fades into.
  const bool outdoors = !world.proxies(RenderKind::Terrain).empty();
  fogColor_ = {0.0f, 0.0f, 0.0f, 1.0f};
  fogStart_ = fogScale_ = snowfall_ = 0.0f;
  float fogEnd = 0.0f;
  if (const RenderProxy* air = world.air()) {
    const platform::AirLook& look = air->air();
    if (look.hasFog()) {
      fogColor_ = look.fogColor;
      fogStart_ = look.fogStart;
      fogEnd = look.fogEnd;
    }
    snowfall_ = look.snowfall;
  }
  const bool fogged = fogEnd > fogStart_;
  skyZenith_ = camera.clearColor;
  skyHorizon_ = fogged ? fogColor_ : mixed(camera.clearColor, kHorizonLight, kHorizonLift);
  hasSky_ = outdoors;
  if (outdoors) {
    if (!fogged) {
      fogColor_ = skyHorizon_;
      fogStart_ = far * kHazeStart;
      fogEnd = far * kFogReach;
    }
    fogEnd = std::min(fogEnd, far * kFogReach);
    fogStart_ = std::min(fogStart_, fogEnd * 0.9f);
  }
  if (fogEnd > fogStart_)
    fogScale_ = 1.0f / (fogEnd - fogStart_);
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
  const std::array<glm::vec4, 6> planes = planesOf(frustum);
  // What lies wholly outside the widest light box has no shadow to look up.
  std::optional<std::array<glm::vec4, 6>> reach;
  if (shadowCascades_ > 0)
    reach = planesOf(cascades_[static_cast<std::size_t>(shadowCascades_ - 1)]);
  out.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SceneItem& item = items_[i];
    if (!wanted(item) || !touches(planes, item.centre, item.radius))
      continue;
    if (eye && item.detail != SceneItem::Detail::Always) {
      const bool near = glm::length(item.anchor - *eye) <= kCoarseDistance;
      if (item.detail == SceneItem::Detail::ShadowOnly ||
          (item.detail == SceneItem::Detail::Near) != near)
        continue;
    }
    const float distance = eye ? glm::length(item.centre - *eye) : 0.0f;
    const bool coarse = item.coarse && (!eye || distance > kCoarseDistance);
    const bool shadowed = !item.unlit && reach && touches(*reach, item.centre, item.radius);
    out.push_back({coarse ? *item.coarse : item.mesh, static_cast<std::uint32_t>(i), shadowed,
                   std::max(distance - item.radius, 0.0f)});
  }
  // Opaque first, see-through things after (so what is behind them is already there); the
  // ground after what stands on it, so the depth test spares most of its pixels; what needs no
  // shadow before what does (it can be on its way while the shadow map is still being drawn);
  // one run per mesh for the instanced draws, and near before far in each, so that the depth
  // test spares the pixels of what stands behind.
  std::sort(out.begin(), out.end(), [this](const SceneDraw& a, const SceneDraw& b) {
    const SceneItem& x = items_[a.item];
    const SceneItem& y = items_[b.item];
    if (x.seeThrough() != y.seeThrough())
      return !x.seeThrough();
    if (x.ground != y.ground)
      return !x.ground;
    if (a.shadowed != b.shadowed)
      return !a.shadowed;
    if (x.unlit != y.unlit)
      return x.unlit;
    if (x.patterned != y.patterned)
      return !x.patterned;
    if (a.mesh != b.mesh)
      return a.mesh < b.mesh;
    if (a.distance != b.distance)
      return a.distance < b.distance;
    return a.item < b.item;
  });
}

}  // namespace app
