#include "platform/ai/navigation.hpp"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/ai/ai_targets.hpp"
#include "platform/ai/internal/detour_mesh.hpp"
#include "platform/ai/internal/navigation_allocators.hpp"
#include "platform/ai/nav_agent.hpp"
#include "platform/ai/nav_geometry.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {

constexpr int kFirstCapacity = 64;
// The crowd looks for a mesh under walkers up to this wide.
constexpr float kMaxAgentRadius = 1.0f;
// A walker looks for others within twelve times its radius; the crowd's neighbour grid gets
// cells as wide as that range for a walker of the usual size, so a look covers four cells or so
// rather than the dozen or more of the crowd's own cells (three of the widest radius).
constexpr float kQueryRangePerRadius = 12.0f;
constexpr float kUsualRadius = 0.4f;
// Avoidance by level of detail: in a crowd larger than this, the walkers nearest the player
// this many and any within kFullAvoidanceRange of it look round them and sample their way past
// others fully; the rest, too far off for anyone to see them jostle, look half as far and take a
// coarser sample. Smaller crowds (every mission's) do it fully throughout.
constexpr std::size_t kFullAvoidanceBudget = 48;
constexpr float kFullAvoidanceRange = 20.0f;
constexpr float kCoarseRangePerRadius = 6.0f;
constexpr unsigned char kFullAvoidance = 0;
constexpr unsigned char kCoarseAvoidance = 1;
// Game code moved the object by more than this since the crowd placed it: a teleport.
constexpr float kTeleportDistance = 0.05f;
// Below this speed a walker keeps its facing.
constexpr float kTurnSpeed = 0.1f;

dtCrowdAgentParams paramsOf(const NavAgent& a, bool coarseAvoidance) {
  dtCrowdAgentParams p{};
  p.radius = std::min(a.radius, kMaxAgentRadius);
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed();
  p.collisionQueryRange = p.radius * kQueryRangePerRadius;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Far off in a large crowd, a walker minds only the others close by, and with fewer samples.
  if (coarseAvoidance) {
    p.collisionQueryRange = p.radius * kCoarseRangePerRadius;
    p.obstacleAvoidanceType = kCoarseAvoidance;
  } else {
    p.obstacleAvoidanceType = kFullAvoidance;
  }
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

}  // namespace

Navigation::Navigation(Engine& engine) : engine_(engine) {}

Navigation::~Navigation() {
  // Runs before the members are destroyed, so the mesh is still there while the crowd goes.
  dtFreeCrowd(crowd_);
}

bool Navigation::bake(const NavBakeSettings& settings) {
  settings_ = settings;
  autoBakeTried_ = true;
  autoBaked_ = false;
  bakedScenes_ = sceneSignature();
  const NavGeometry geometry = gatherStaticGeometry(engine_, settings);
  std::string why;
  NavMeshSource source = NavMeshSource::Baked;
  std::unique_ptr<NavMesh> mesh = NavMesh::bake(geometry, settings, &why, &source);
  // The crowd points into the old mesh: it goes first.
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  for (auto& a : agents_) {
    if (NavAgent* agent = a.get()) {
      agent->slot_ = -1;
      agent->stranded_ = false;
    }
  }
  mesh_ = std::move(mesh);
  if (!mesh_) {
    engine_.log().error("Navigation mesh not baked: " + why);
    return false;
  }
  if (source == NavMeshSource::Rebaked)
    engine_.log().error("The shipped navigation mesh of this battlefield is damaged; baked afresh");
  const char* from = source == NavMeshSource::Shipped ? " (shipped with the game)"
                     : source == NavMeshSource::Kept  ? " (baked before)"
                                                      : "";
  engine_.log().info("Navigation mesh baked: " + std::to_string(mesh_->polygonCount()) +
                     " polygons from " + std::to_string(geometry.triangleCount()) + " triangles" +
                     from);
  rebuildCrowd(std::max(kFirstCapacity, capacity_));
  return true;
}

// A cheap mark for a change of scenes: loading a second scene beside active scene 3 turns {3, 1}
// into {3, 2}.
std::pair<int, std::size_t> Navigation::sceneSignature() const {
  return {engine_.scenes().activeHandle(), engine_.scenes().loadedScenes().size()};
}

void Navigation::invalidate() {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_.reset();
  // Lets the next physics step with agents bake a mesh by itself.
  autoBakeTried_ = false;
  autoBaked_ = false;
  for (auto& a : agents_) {
    if (NavAgent* agent = a.get()) {
      agent->slot_ = -1;
      agent->stranded_ = false;
    }
  }
}

NavPath Navigation::findPath(Vec3 from, Vec3 to) const {
  return mesh_ ? mesh_->findPath(from, to) : NavPath{};
}

// Agents that are gone leave empty references until the next step or `leave` clears them, so only
// live ones are counted.
std::size_t Navigation::agentCount() const {
  return static_cast<std::size_t>(
      std::count_if(agents_.begin(), agents_.end(), [](const auto& a) { return bool(a); }));
}

void Navigation::rebuildCrowd(int capacity) {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = capacity;
  if (!mesh_)
    return;
  detail::useThrowingNavigationAllocators();
  crowd_ = dtAllocCrowd();
  // The crowd sizes both its neighbour grid (three radii a cell) and the reach of its search
  // for the mesh under a walker from the one radius it is given: the grid's comes from the
  // usual walker's look, the search keeps the widest walker's.
  const float gridRadius = kUsualRadius * kQueryRangePerRadius / 3.0f;
  if (!crowd_ || !crowd_->init(capacity_, gridRadius, mesh_->detour().mesh)) {
    engine_.log().error("Navigation crowd could not be made for " + std::to_string(capacity_) +
                        " walkers");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  auto* reach = const_cast<float*>(crowd_->getQueryHalfExtents());
  reach[0] = kMaxAgentRadius * 2.0f;
  reach[1] = kMaxAgentRadius * 1.5f;
  reach[2] = kMaxAgentRadius * 2.0f;
  // Cheap avoidance: eleven sampled velocities a walker is plenty for soldiers, and five for
  // those far off.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(kFullAvoidance, &avoid);
  avoid.adaptiveDivs = 4;
  avoid.adaptiveRings = 1;
  crowd_->setObstacleAvoidanceParams(kCoarseAvoidance, &avoid);
  crowd_->getEditableFilter(0)->setIncludeFlags(detail::kWalkFlag);
  for (auto& a : agents_) {
    if (NavAgent* agent = a.get()) {
      agent->slot_ = -1;
      agent->stranded_ = false;
      place(*agent);
    }
  }
}

void Navigation::place(NavAgent& agent) {
  if (!crowd_)
    return;
  const Vec3 at = agent.object().position();
  const dtCrowdAgentParams params = paramsOf(agent, agent.coarseAvoidance_);
  int slot = crowd_->addAgent(&at.x, &params);
  if (slot < 0) {
    // Full: a crowd twice the size takes everyone again, this one included.
    rebuildCrowd(capacity_ * 2);
    return;
  }
  const dtCrowdAgent* ca = crowd_->getAgent(slot);
  if (ca->state == DT_CROWDAGENT_STATE_INVALID) {
    // Nowhere near the mesh: it stands where it is until game code moves it.
    crowd_->removeAgent(slot);
    slot = -1;
  }
  agent.stranded_ = slot < 0;
  agent.slot_ = slot;
  agent.written_ = at;
  agent.paramsDirty_ = false;
  agent.requestPending_ = true;
}

void Navigation::join(NavAgent& agent) {
  // Listed before it is placed: if the crowd is full, `place` rebuilds it from this list, and the
  // newcomer has to be in it.
  agents_.emplace_back(agent);
  agent.slot_ = -1;
  place(agent);
}

void Navigation::leave(NavAgent& agent) {
  if (crowd_ && agent.slot_ >= 0)
    crowd_->removeAgent(agent.slot_);
  agent.slot_ = -1;
  std::erase_if(agents_, [&](const Ref<NavAgent>& a) { return !a || a.get() == &agent; });
}

// Needs a live crowd and a valid slot. The flag is cleared first, so a destination that cannot be
// reached is tried once, not on every step.
void Navigation::sendRequest(NavAgent& agent) {
  agent.requestPending_ = false;
  if (!agent.hasDestination_) {
    crowd_->resetMoveTarget(agent.slot_);
    return;
  }
  const detail::DetourMesh& dt = mesh_->detour();
  const float* extents = crowd_->getQueryHalfExtents();
  dtPolyRef ref = 0;
  float nearest[3];
  const Vec3 target = agent.destination_;
  if (dtStatusFailed(dt.query->findNearestPoly(&target.x, extents, &dt.filter, &ref, nearest)) ||
      ref == 0) {
    // The destination is off the mesh: head for the mesh point nearest it, within reach.
    const float far[3] = {extents[0] * 8.0f, extents[1] * 4.0f, extents[2] * 8.0f};
    if (dtStatusFailed(dt.query->findNearestPoly(&target.x, far, &dt.filter, &ref, nearest)) ||
        ref == 0) {
      crowd_->resetMoveTarget(agent.slot_);
      return;
    }
  }
  crowd_->requestMoveTarget(agent.slot_, ref, nearest);
}

void Navigation::writeBack(NavAgent& agent) {
  const dtCrowdAgent* ca = crowd_->getAgent(agent.slot_);
  SceneObject& o = agent.object();
  const Vec3 p(ca->npos[0], ca->npos[1], ca->npos[2]);
  const Vec3 v(ca->vel[0], ca->vel[1], ca->vel[2]);
  o.setPosition(p);
  // Remembering the crowd's own placement keeps it from being taken for a teleport in the next
  // step.
  agent.written_ = p;
  agent.velocity_ = v;
  // Compares squares, which saves a root, and leaves out vertical speed so that a slope does not
  // count as turning.
  if (agent.updateRotation && v.x * v.x + v.z * v.z > kTurnSpeed * kTurnSpeed) {
    // Walking along +Z gives a yaw of 0 degrees and along +X gives 90; pitch and roll stay 0, so
    // the walker remains upright.
    const float yaw = glm::degrees(std::atan2(v.x, v.z));
    o.setRotation(quatFromEuler(Vec3(0.0f, yaw, 0.0f)));
  }
}

void Navigation::chooseAvoidance() {
  AiTargets* targets = engine_.findSystem<AiTargets>();
  SceneObject* player = targets ? targets->player() : nullptr;
  const bool crowded = player && agents_.size() > kFullAvoidanceBudget;
  float nearEnough = kFullAvoidanceRange * kFullAvoidanceRange;
  if (crowded) {
    const Vec3 at = player->position();
    distances_.clear();
    for (const auto& a : agents_) {
      const Vec3 d = a->object().position() - at;
      distances_.push_back(d.x * d.x + d.z * d.z);
    }
    const auto nth = distances_.begin() + static_cast<std::ptrdiff_t>(kFullAvoidanceBudget - 1);
    std::nth_element(distances_.begin(), nth, distances_.end());
    nearEnough = std::max(nearEnough, *nth);
  }
  const Vec3 at = player ? player->position() : kVecZero;
  for (auto& a : agents_) {
    NavAgent& agent = *a;
    bool coarse = false;
    if (crowded) {
      const Vec3 d = agent.object().position() - at;
      coarse = d.x * d.x + d.z * d.z > nearEnough;
    }
    if (coarse == agent.coarseAvoidance_)
      continue;
    agent.coarseAvoidance_ = coarse;
    if (agent.slot_ >= 0) {
      const dtCrowdAgentParams params = paramsOf(agent, agent.coarseAvoidance_);
      crowd_->updateAgentParameters(agent.slot_, &params);
    }
  }
}

void Navigation::physicsStep(double dt) {
  std::erase_if(agents_, [](const Ref<NavAgent>& a) { return !a; });
  if (agents_.empty())
    return;
  // A mesh baked for want of one belongs to the scenes loaded then; after a load it is baked
  // again (a level's own NavMeshSurface does that itself).
  if (autoBaked_ && sceneSignature() != bakedScenes_)
    invalidate();
  if (!mesh_ && !autoBakeTried_) {
    bake(settings_);
    autoBaked_ = true;
  }
  if (!crowd_)
    return;
  for (auto& a : agents_) {
    NavAgent& agent = *a;
    const bool moved = glm::distance(agent.object().position(), agent.written_) > kTeleportDistance;
    if (agent.slot_ >= 0 && moved) {
      // Game code put it somewhere else: it joins again from there.
      crowd_->removeAgent(agent.slot_);
      agent.slot_ = -1;
    }
    if (agent.slot_ < 0 && (!agent.stranded_ || moved)) {
      place(agent);
      if (!crowd_)
        return;
    }
    if (agent.slot_ < 0)
      continue;
    if (agent.paramsDirty_) {
      const dtCrowdAgentParams params = paramsOf(agent, agent.coarseAvoidance_);
      crowd_->updateAgentParameters(agent.slot_, &params);
      agent.paramsDirty_ = false;
    }
    if (agent.requestPending_)
      sendRequest(agent);
  }
  chooseAvoidance();
  crowd_->update(static_cast<float>(dt), nullptr);
  for (auto& a : agents_) {
    if (a->slot_ >= 0)
      writeBack(*a);
  }
}

}  // namespace platform
