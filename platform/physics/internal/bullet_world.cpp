#include "platform/physics/internal/bullet_world.hpp"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/heightfield_collider.hpp"
#include "platform/physics/internal/bullet_convert.hpp"
#include "platform/physics/internal/swept_reach.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/shape_builder.hpp"

namespace platform::detail {

namespace {

constexpr float kMinExtent = 0.001f;
constexpr float kMinMass = 1e-4f;
// Bullet rounds box edges by its collision margin; thin boxes get a thinner one so they keep
// their size.
constexpr float kBoxMargin = 0.04f;
// Two solids start touching when the solver pushes them apart, or when they come this close.
// Once touching, they stay so while Bullet keeps contact points for them, so a body resting on
// the ground, or one a door is shoving along, does not flicker.
constexpr float kTouchDistance = 0.005f;
// Rays of endless length stop here.
constexpr float kFarRay = 100000.0f;
// Overlaps shallower than this are left alone when getting a mover out of a wall.
constexpr float kPushSlop = 0.001f;
// How much wider than a mover's shape the region is whose colliders a kept answer depends on:
// Bullet grows bounds by its contact threshold and rounds, far less than this.
constexpr float kMemoSlack = 0.05f;

ColliderEntry* entryOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}

bool isConcave(const Collider* c) {
  return dynamic_cast<const PlaneCollider*>(c) || dynamic_cast<const HeightfieldCollider*>(c);
}

bool isMover(const Collider* c) {
  return dynamic_cast<const CharacterMover*>(c) != nullptr;
}

// Our drag divides the velocity by (1 + drag * dt) each step; Bullet multiplies it by
// (1 - damping) ^ dt, so this is the damping that makes the two agree at our fixed step.
float dampingFor(float drag) {
  if (!(drag > 0.0f))
    return 0.0f;
  const double dt = GameTime::kPhysicsStep;
  return static_cast<float>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

// How near a capsule's cast must come to a triangle before the cast can stop at it: Bullet's
// time-of-impact search ends a millimetre short of contact; the rest is room for its rounding.
constexpr double kCastReach = 0.004;

// What a capsule cast against the terrain looks like, to leave out the triangles it cannot reach.
struct CapsuleCast {
  DVec3 from;
  DVec3 motion;
  DVec3 halfAxis;
  double reach;  // the capsule's radius, the triangles' margin and kCastReach
};

DVec3 toD(const btVector3& v) {
  return DVec3(v.x(), v.y(), v.z());
}

// A cast of an upright or tilted capsule, seen by the triangle callback Bullet made for it.
std::optional<CapsuleCast> capsuleCastOf(btTriangleCallback* callback) {
  auto* cast = dynamic_cast<btTriangleConvexcastCallback*>(callback);
  if (!cast || !cast->m_convexShape ||
      cast->m_convexShape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
    return std::nullopt;
  const auto* capsule = static_cast<const btCapsuleShape*>(cast->m_convexShape);
  // Turning on the way would sweep something other than a parallelogram.
  if (!(cast->m_convexShapeFrom.getBasis() == cast->m_convexShapeTo.getBasis()))
    return std::nullopt;
  const btVector3 up = cast->m_convexShapeFrom.getBasis().getColumn(capsule->getUpAxis());
  // Triangles come in the terrain's own frame; the capsule's places are in the world's.
  const btTransform toLocal = cast->m_triangleToWorld.inverse();
  const btVector3 from = toLocal * cast->m_convexShapeFrom.getOrigin();
  const btVector3 to = toLocal * cast->m_convexShapeTo.getOrigin();
  const btVector3 axis = toLocal.getBasis() * (up * capsule->getHalfHeight());
  return CapsuleCast{toD(from), toD(to - from), toD(axis),
                     static_cast<double>(capsule->getRadius()) +
                         static_cast<double>(cast->m_triangleCollisionMargin) + kCastReach};
}

// A mover's capsule tested for the wall it sits in (BulletWorld::deepestPush): only a triangle
// its core segment comes within its radius of can hold it, so the others need no test; the
// answer is the same contact points less some that lie outside it and count for nothing.
std::optional<CapsuleCast> pushTestOf(btTriangleCallback* callback, btScalar triangleMargin) {
  auto* test = dynamic_cast<btConvexTriangleCallback*>(callback);
  if (!test || !test->m_manifoldPtr)
    return std::nullopt;
  const btCollisionObject* bodies[2] = {test->m_manifoldPtr->getBody0(),
                                        test->m_manifoldPtr->getBody1()};
  for (int i = 0; i < 2; ++i) {
    const ColliderEntry* mover = entryOf(bodies[i]);
    const btCollisionObject* terrain = bodies[1 - i];
    if (!mover || !mover->pushTest || !terrain ||
        mover->shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
      continue;
    const auto* capsule = static_cast<const btCapsuleShape*>(mover->shape.get());
    const btTransform toLocal = terrain->getWorldTransform().inverse();
    const btTransform& at = bodies[i]->getWorldTransform();
    const btVector3 up = at.getBasis().getColumn(capsule->getUpAxis());
    return CapsuleCast{toD(toLocal * at.getOrigin()), DVec3(0.0),
                       toD(toLocal.getBasis() * (up * capsule->getHalfHeight())),
                       static_cast<double>(capsule->getRadius()) +
                           static_cast<double>(triangleMargin) + kCastReach};
  }
  return std::nullopt;
}

// Passes on only the triangles whose bounds come within `pad` of the query's bounds and, for a
// capsule's cast or push test, only those its core segment comes within reach of.
class NearTriangles final : public btTriangleCallback {
 public:
  NearTriangles(btTriangleCallback& inner, const btVector3& lo, const btVector3& hi,
                std::optional<CapsuleCast> cast)
      : inner_(inner), lo_(lo), hi_(hi), cast_(cast) {}
  void processTriangle(btVector3* t, int part, int index) override {
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar a = t[0][axis];
      const btScalar b = t[1][axis];
      const btScalar c = t[2][axis];
      if (std::max({a, b, c}) < lo_[axis] || std::min({a, b, c}) > hi_[axis])
        return;
    }
    if (cast_ && sweptSegmentBeyond(cast_->from, cast_->motion, cast_->halfAxis,
                                    {toD(t[0]), toD(t[1]), toD(t[2])}, cast_->reach))
      return;
    inner_.processTriangle(t, part, index);
  }

 private:
  btTriangleCallback& inner_;
  btVector3 lo_;
  btVector3 hi_;
  std::optional<CapsuleCast> cast_;
};

// Bullet hands a query every triangle of the grid cells its bounds touch and of a ring of cells
// around them, and a sweep runs its full cast on each. A triangle whose bounds, grown by the
// collision margin and some slack, miss the query's bounds can answer nothing (the query's
// bounds hold the whole swept shape), so it is dropped first; so is one that a capsule's cast
// never comes within a few millimetres of (worked out exactly: the cast stops only within a
// millimetre of contact), or that a mover's capsule tested for a push does not reach into. The
// others reach the query in the same order as before, so every answer is what it was.
class TerrainShape final : public btHeightfieldTerrainShape {
 public:
  using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override {
    const btVector3 pad(kTrianglePad + getMargin(), kTrianglePad + getMargin(),
                        kTrianglePad + getMargin());
    std::optional<CapsuleCast> reach = capsuleCastOf(callback);
    if (!reach)
      reach = pushTestOf(callback, getMargin());
    NearTriangles near(*callback, aabbMin - pad, aabbMax + pad, reach);
    btHeightfieldTerrainShape::processAllTriangles(&near, aabbMin, aabbMax);
  }

 private:
  static constexpr btScalar kTrianglePad = 0.05f;
};

class EntryShapeBuilder final : public ShapeBuilder {
 public:
  explicit EntryShapeBuilder(ColliderEntry& e) : e_(e) {}

  void box(Vec3 half) override {
    half = glm::max(half, Vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2.0f * kBoxMargin)
      shape->setMargin(thinnest * 0.5f);
    e_.shape = std::move(shape);
  }
  void sphere(float radius) override {
    e_.shape = std::make_unique<btSphereShape>(std::max(radius, kMinExtent));
  }
  void capsule(float radius, float height) override {
    radius = std::max(radius, kMinExtent);
    e_.shape = std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
  }
  void plane(Vec3 normal, float offset) override {
    e_.shape = std::make_unique<btStaticPlaneShape>(toBt(normal), offset);
  }
  void heightfield(int columns, int rows, std::span<const float> heights, Vec3 cell) override {
    e_.heights.assign(heights.begin(), heights.end());
    const auto [lo, hi] = std::minmax_element(e_.heights.begin(), e_.heights.end());
    const float minH = *lo;
    const float maxH = *hi;
    auto shape =
        std::make_unique<TerrainShape>(columns, rows, e_.heights.data(), minH, maxH, 1, false);
    shape->setLocalScaling(toBt(cell));
    e_.shape = std::move(shape);
    // Bullet centres a heightfield on the middle of its bounds; ours starts at the first sample.
    centering_ = Vec3(static_cast<float>(columns - 1) * 0.5f * cell.x,
                      (minH + maxH) * 0.5f * cell.y, static_cast<float>(rows - 1) * 0.5f * cell.z);
  }

  Vec3 centering() const { return centering_; }

 private:
  ColliderEntry& e_;
  Vec3 centering_{0.0f};
};

// Which colliders a query counts.
bool passes(const ColliderEntry& e, const RaycastFilter& f) {
  if (e.empty)
    return false;
  if (e.collider->isTrigger() && !f.includeTriggers)
    return false;
  const SceneObject& o = e.collider->object();
  const int layer = o.layer();
  const bool onMask =
      layer >= 0 && layer < 32 ? ((f.layerMask >> layer) & 1u) != 0 : f.layerMask == kAllLayers;
  if (!onMask)
    return false;
  return f.tag.empty() || o.tag() == f.tag;
}

// The mover's own object and what hangs below it are not in its way.
bool blocksMover(const ColliderEntry& self, const ColliderEntry& other) {
  if (&other == &self || other.empty || other.collider->isTrigger())
    return false;
  const SceneObject& mine = self.collider->object();
  const SceneObject& theirs = other.collider->object();
  return &theirs != &mine && !theirs.isChildOf(mine);
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const RaycastFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy))
      return false;
    const ColliderEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && passes(*e, filter);
  }
  const RaycastFilter& filter;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const ColliderEntry& s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy))
      return false;
    const ColliderEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && blocksMover(self, *e);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the cast runs along or away from is one it already touches, not one in its way;
    // counting it would pin a mover that slides along a wall.
    if (n.dot(direction) > -1e-4f)
      return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const ColliderEntry& self;
  btVector3 direction;
};

// Which of the colliders around a trigger overlap it. Colliders it can never pair with are not
// tested at all; a collider whose last answer still holds (see KnownOverlap) is answered from
// that and not tested again; the rest are tested, and those of them that are not simulated are
// listed in `tested` so that their answers can be kept.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const ColliderEntry& s, bool keepable, std::vector<ColliderEntry*>& h,
                  std::vector<ColliderEntry*>& t, std::vector<KnownOverlap>& k)
      : self(s), selfKeepable(keepable), hits(h), tested(t), known(k) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy))
      return false;
    ColliderEntry* other = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!other || other == &self || other->empty ||
        &other->collider->object() == &self.collider->object())
      return false;
    if (!selfKeepable || other->role == BodyRole::Dynamic)
      return true;
    for (const KnownOverlap& k : self.known) {
      if (k.otherSerial == other->serial && k.otherStamp == other->bulletStamp) {
        known.push_back(k);
        if (k.overlapping)
          hits.push_back(other);
        return false;
      }
    }
    tested.push_back(other);
    return true;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f)
      return 0;
    const btCollisionObject* other = w0->getCollisionObject() == self.object.get()
                                         ? w1->getCollisionObject()
                                         : w0->getCollisionObject();
    if (ColliderEntry* e = entryOf(other))
      hits.push_back(e);
    return 0;
  }
  const ColliderEntry& self;
  bool selfKeepable;
  std::vector<ColliderEntry*>& hits;
  std::vector<ColliderEntry*>& tested;
  std::vector<KnownOverlap>& known;
};

struct PushCallback final : btCollisionWorld::ContactResultCallback {
  explicit PushCallback(const ColliderEntry& s) : self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy))
      return false;
    const ColliderEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && blocksMover(self, *e);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d >= -kPushSlop || d >= deepest)
      return 0;
    // The normal points from the second object toward the first.
    const bool selfFirst = w0->getCollisionObject() == self.object.get();
    const Vec3 n = toVec3(cp.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
    deepest = d;
    push = n * -d;
    return 0;
  }
  const ColliderEntry& self;
  float deepest = 0.0f;
  std::optional<Vec3> push;
};

}  // namespace

namespace {

void* allocateOrThrow(std::size_t size) {
  if (void* memory = std::malloc(size))
    return memory;
  throw std::bad_alloc();
}

void release(void* memory) {
  std::free(memory);
}

}  // namespace

BulletWorld::FailingAllocationsThrow::FailingAllocationsThrow() {
  btAlignedAllocSetCustom(allocateOrThrow, release);
}

BulletWorld::BulletWorld(Engine& engine, Vec3 gravity)
    : engine_(engine),
      gravity_(gravity),
      dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  world_.setGravity(toBt(gravity_));
  world_.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  for (auto& e : entries_) {
    if (e->object)
      world_.removeRigidBody(e->object.get());
  }
  entries_.clear();
}

void BulletWorld::setGravity(Vec3 gravity) {
  gravity_ = gravity;
  world_.setGravity(toBt(gravity));
}

void BulletWorld::add(Collider& c) {
  if (c.entry_)
    return;
  if (c.serial_ == 0)
    c.serial_ = engine_.nextSerial();
  auto owned = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *owned;
  e.collider = &c;
  e.serial = c.serial_;
  e.upright = isMover(&c);
  c.entry_ = &e;
  // Serials only grow, but a collider that comes back keeps its old one.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), e.serial,
                             [](std::uint64_t s, const auto& other) { return s < other->serial; });
  entries_.insert(at, std::move(owned));
  build(e);
  watch(e);
  if (!e.upright)
    refreshBodies(c.object());
}

void BulletWorld::remove(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e)
    return;
  contacts_.forget(e->serial, true);
  teardown(*e);
  unwatch(*e);
  c.entry_ = nullptr;
  std::erase_if(entries_, [e](const auto& owned) { return owned.get() == e; });
  if (!isMover(&c))
    refreshBodies(c.object());
}

void BulletWorld::drop(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e)
    return;
  contacts_.forget(e->serial, false);
  unwatch(*e);
  forgetRegion(*e);
  if (e->object)
    world_.removeRigidBody(e->object.get());
  if (RigidBody* rb = e->body.get(); rb && rb->entry_ == e)
    rb->entry_ = nullptr;
  c.entry_ = nullptr;
  std::erase_if(entries_, [e](const auto& owned) { return owned.get() == e; });
}

void BulletWorld::rebuild(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e)
    return;
  teardown(*e);
  build(*e);
  if (!e->upright)
    refreshBodies(c.object());
}

BulletWorld::BodyChoice BulletWorld::chooseBody(const SceneObject& o) {
  BodyChoice choice;
  for (const auto& c : o.components()) {
    if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->live_) {
      choice.body = rb;
      break;
    }
  }
  if (!choice.body)
    return choice;
  // The body moves the first solid collider it can move, else the first trigger.
  Collider* firstTrigger = nullptr;
  for (const auto& comp : o.components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !c->entry_ || c->entry_->upright)
      continue;
    if (isConcave(c)) {
      choice.unmovable = true;
    } else if (!c->isTrigger()) {
      if (!choice.primary)
        choice.primary = c;
    } else if (!firstTrigger) {
      firstTrigger = c;
    }
  }
  if (!choice.primary)
    choice.primary = firstTrigger;
  return choice;
}

void BulletWorld::refreshBodies(SceneObject& o) {
  const BodyChoice choice = chooseBody(o);
  std::vector<Collider*> colliders;
  for (const auto& comp : o.components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (c && c->entry_ && !c->entry_->upright)
      colliders.push_back(c);
  }
  for (Collider* c : colliders) {
    ColliderEntry& e = *c->entry_;
    const RigidBody* body = c == choice.primary ? choice.body : nullptr;
    const BodyRole role = !body                 ? BodyRole::Static
                          : body->isKinematic() ? BodyRole::Kinematic
                                                : BodyRole::Dynamic;
    if (e.role != role || e.body.get() != body) {
      teardown(e);
      build(e);
    }
  }
  if (choice.body && !choice.primary && choice.unmovable) {
    engine_.log().error("RigidBody of '" + o.name() +
                        "' has only plane or heightfield colliders, which never move");
  }
}

void BulletWorld::build(ColliderEntry& e) {
  Collider& c = *e.collider;
  SceneObject& o = c.object();

  // What it does: a RigidBody on the object moves its primary collider.
  e.role = BodyRole::Static;
  e.body = nullptr;
  if (e.upright) {
    e.role = BodyRole::Mover;
  } else if (const BodyChoice choice = chooseBody(o); choice.body && choice.primary == &c) {
    e.role = choice.body->isKinematic() ? BodyRole::Kinematic : BodyRole::Dynamic;
    e.body = choice.body;
  }

  e.builtScale = e.upright ? kVecOne : o.lossyScale();
  EntryShapeBuilder shapes(e);
  c.describeShape(shapes, e.builtScale);
  e.empty = !e.shape;
  if (e.empty)
    e.shape = std::make_unique<btEmptyShape>();
  e.shapeStamp = ++stamps_;
  const Vec3 center = e.upright ? c.center() : c.center() * e.builtScale;
  e.offset = btTransform(btQuaternion::getIdentity(), toBt(center + shapes.centering()));

  RigidBody* rb = e.body.get();
  const bool dynamic = e.role == BodyRole::Dynamic;
  const float mass = dynamic ? std::max(rb->mass(), kMinMass) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic)
    e.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
  e.object = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *e.object;
  body.setUserPointer(&e);
  int flags = body.getCollisionFlags();
  if (e.role == BodyRole::Kinematic || e.role == BodyRole::Mover) {
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  if (c.isTrigger())
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  // Nothing that moves sleeps: our worlds are small, and a sleeping pair would skip its overlap
  // tests. Static colliders are left as Bullet puts them, asleep, so that it does not work out
  // their bounds again every step: only moveTo moves them, and it updates their bounds itself.
  if (e.role != BodyRole::Static)
    body.forceActivationState(DISABLE_DEACTIVATION);

  const Pose p = scenePose(e);
  const btTransform t = toBt(p.position, p.rotation) * e.offset;
  body.setWorldTransform(t);
  body.setInterpolationWorldTransform(t);
  e.scenePosition = p.position;
  e.sceneRotation = p.rotation;
  e.sceneStamp = o.transformStamp();

  world_.addRigidBody(&body);
  // Bullet's first bound is the bare shape's; the one every later update gives is grown by the
  // contact threshold. A static collider, which Bullet never updates, gets that one now.
  world_.updateSingleAabb(&body);
  stamp(e);
  if (rb) {
    rb->entry_ = &e;
    if (dynamic) {
      configureDynamic(e, *rb);
      body.setLinearVelocity(toBt(rb->velocity_));
      body.setAngularVelocity(toBt(rb->angularVelocity_));
      // Fast small bodies would pass through thin walls in one step; Bullet sweeps them instead.
      btVector3 lo, hi;
      e.shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      const float thinnest = std::min({half.x(), half.y(), half.z()});
      body.setCcdMotionThreshold(thinnest);
      body.setCcdSweptSphereRadius(thinnest * 0.5f);
    }
  }
}

void BulletWorld::teardown(ColliderEntry& e) {
  forgetRegion(e);
  if (RigidBody* rb = e.body.get(); rb && rb->entry_ == &e) {
    if (e.role == BodyRole::Dynamic && e.object) {
      rb->velocity_ = toVec3(e.object->getLinearVelocity());
      rb->angularVelocity_ = toVec3(e.object->getAngularVelocity());
    }
    rb->entry_ = nullptr;
  }
  if (e.object)
    world_.removeRigidBody(e.object.get());
  e.object.reset();
  e.shape.reset();
  e.heights.clear();
  e.body = nullptr;
  e.role = BodyRole::Static;
}

void BulletWorld::configureDynamic(ColliderEntry& e, const RigidBody& rb) {
  btRigidBody& body = *e.object;
  const float mass = std::max(rb.mass(), kMinMass);
  btVector3 inertia(0, 0, 0);
  e.shape->calculateLocalInertia(mass, inertia);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  body.setDamping(dampingFor(rb.drag()), dampingFor(rb.angularDrag()));
  body.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(toBt(gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void BulletWorld::applySettings(RigidBody& rb) {
  if (rb.entry_ && rb.entry_->role == BodyRole::Dynamic)
    configureDynamic(*rb.entry_, rb);
}

Vec3 BulletWorld::velocity(const ColliderEntry& e) const {
  return e.object ? toVec3(e.object->getLinearVelocity()) : kVecZero;
}

void BulletWorld::setVelocity(ColliderEntry& e, Vec3 v) {
  if (e.role == BodyRole::Dynamic)
    e.object->setLinearVelocity(toBt(v));
}

Vec3 BulletWorld::angularVelocity(const ColliderEntry& e) const {
  return e.object ? toVec3(e.object->getAngularVelocity()) : kVecZero;
}

void BulletWorld::setAngularVelocity(ColliderEntry& e, Vec3 v) {
  if (e.role == BodyRole::Dynamic)
    e.object->setAngularVelocity(toBt(v));
}

void BulletWorld::applyImpulse(ColliderEntry& e, Vec3 impulse) {
  if (e.role == BodyRole::Dynamic)
    e.object->applyCentralImpulse(toBt(impulse));
}

BulletWorld::Pose BulletWorld::scenePose(const ColliderEntry& e) const {
  const SceneObject& o = e.collider->object();
  return {o.position(), e.upright ? kQuatIdentity : o.rotation()};
}

void BulletWorld::moveTo(ColliderEntry& e, const Pose& p) {
  btRigidBody& body = *e.object;
  const btTransform t = toBt(p.position, p.rotation) * e.offset;
  switch (e.role) {
    case BodyRole::Dynamic:
      // Game code put the object somewhere else: the body jumps there and keeps its velocity.
      body.setCenterOfMassTransform(t);
      break;
    case BodyRole::Kinematic:
    case BodyRole::Mover:
      // The last step's pose stays as the interpolation pose, so Bullet derives the velocity
      // that pushes dynamic bodies from how far game code moved it.
      body.setWorldTransform(t);
      break;
    case BodyRole::Static:
      body.setWorldTransform(t);
      body.setInterpolationWorldTransform(t);
      break;
  }
  world_.updateSingleAabb(&body);
  stamp(e);
  e.scenePosition = p.position;
  e.sceneRotation = p.rotation;
}

void BulletWorld::watch(ColliderEntry& e) {
  SceneObject& o = e.collider->object();
  o.watchPose();
  std::uint32_t slot = o.poseWatchSlot();
  if (slot == 0) {
    if (freeSlots_.empty()) {
      slot = static_cast<std::uint32_t>(byObject_.size());
      byObject_.emplace_back();
    } else {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    o.setPoseWatchSlot(slot);
  }
  byObject_[slot].push_back(&e);
}

void BulletWorld::unwatch(ColliderEntry& e) {
  SceneObject& o = e.collider->object();
  const std::uint32_t slot = o.poseWatchSlot();
  if (slot == 0 || slot >= byObject_.size() || std::erase(byObject_[slot], &e) == 0)
    return;
  if (byObject_[slot].empty()) {
    freeSlots_.push_back(slot);
    o.setPoseWatchSlot(0);
  }
  o.unwatchPose();
}

void BulletWorld::syncFromScene() {
  // No pose read at the last sync has changed since: every collider is where its object is.
  if (engine_.transformChanges() == syncedChanges_)
    return;
  // Only the entries of objects whose pose may have changed since can be out of place; they are
  // brought to it in the order of the entries, as a walk over all of them would.
  engine_.takeChangedPoses(changed_);
  toSync_.clear();
  for (const SceneObject* o : changed_) {
    for (ColliderEntry* e : byObject_[o->poseWatchSlot()]) {
      e->syncDue = true;
      toSync_.push_back(e);
    }
  }
  if (toSync_.size() * 8 >= entries_.size()) {
    // Most of them: one pass over all in order is cheaper than sorting these.
    for (auto& owned : entries_) {
      if (owned->syncDue)
        syncEntry(*owned);
    }
  } else {
    std::sort(toSync_.begin(), toSync_.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    for (ColliderEntry* e : toSync_)
      syncEntry(*e);
  }
  syncedChanges_ = engine_.transformChanges();
}

void BulletWorld::syncEntry(ColliderEntry& e) {
  e.syncDue = false;
  const SceneObject& o = e.collider->object();
  // Nothing on the object or above it was moved since the pose was last read.
  const std::uint64_t stamp = o.transformStamp();
  if (stamp == e.sceneStamp)
    return;
  e.sceneStamp = stamp;
  if (!e.upright && o.lossyScale() != e.builtScale) {
    rebuild(*e.collider);
    return;
  }
  const Pose p = scenePose(e);
  if (p.position != e.scenePosition || p.rotation != e.sceneRotation)
    moveTo(e, p);
}

void BulletWorld::place(ColliderEntry& e) {
  moveTo(e, scenePose(e));
  e.sceneStamp = e.collider->object().transformStamp();
}

void BulletWorld::writeBack() {
  for (auto& owned : entries_) {
    ColliderEntry& e = *owned;
    if (e.role != BodyRole::Dynamic)
      continue;
    const btTransform frame = e.object->getWorldTransform() * e.offset.inverse();
    SceneObject& o = e.collider->object();
    o.setPosition(toVec3(frame.getOrigin()));
    o.setRotation(toQuat(frame.getRotation()));
    // What the scene now says, so that only a later move by game code counts as a teleport.
    e.scenePosition = o.position();
    e.sceneRotation = o.rotation();
  }
}

void BulletWorld::step(double dt) {
  syncFromScene();
  for (auto& owned : entries_) {
    ColliderEntry& e = *owned;
    if (e.role != BodyRole::Dynamic)
      continue;
    if (RigidBody* rb = e.body.get()) {
      if (rb->pendingForce_ != kVecZero)
        e.object->applyCentralForce(toBt(rb->pendingForce_));
      rb->pendingForce_ = kVecZero;
    }
    e.velocityBeforeStep = toVec3(e.object->getLinearVelocity());
  }
  world_.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  writeBack();
  // Colliders riding on a dynamic object follow it before anything is tested.
  syncFromScene();
  findOverlaps(overlaps_);
  findTouches(touches_);
  contacts_.step(overlaps_, touches_);
}

namespace {

bool overlap(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo,
             const btVector3& bHi) {
  return aLo.x() <= bHi.x() && bLo.x() <= aHi.x() && aLo.y() <= bHi.y() && bLo.y() <= aHi.y() &&
         aLo.z() <= bHi.z() && bLo.z() <= aHi.z();
}

}  // namespace

void BulletWorld::noteRegion(ColliderEntry& e) {
  if (!e.object || !e.object->getBroadphaseHandle())
    return;
  const btBroadphaseProxy& proxy = *e.object->getBroadphaseHandle();
  Region r{proxy.m_aabbMin, proxy.m_aabbMax};
  if (e.overlapSeen) {
    r.lo.setMin(e.overlapLo);
    r.hi.setMax(e.overlapHi);
  }
  regions_.push_back(r);
  e.overlapLo = proxy.m_aabbMin;
  e.overlapHi = proxy.m_aabbMax;
  e.overlapSeen = true;
}

void BulletWorld::forgetRegion(ColliderEntry& e) {
  if (e.changedSinceOverlaps) {
    std::erase(changedSinceOverlaps_, &e);
    e.changedSinceOverlaps = false;
  }
  if (!e.object || !e.object->getBroadphaseHandle())
    return;
  const btBroadphaseProxy& proxy = *e.object->getBroadphaseHandle();
  Region r{proxy.m_aabbMin, proxy.m_aabbMax};
  if (e.overlapSeen) {
    r.lo.setMin(e.overlapLo);
    r.hi.setMax(e.overlapHi);
  }
  goneRegions_.push_back(r);
  e.overlapSeen = false;
  e.hitsKept = false;
}

void BulletWorld::findOverlaps(std::vector<OverlapReport>& out) {
  out.clear();
  // A trigger's answer is a function of it and of the colliders whose bounds meet its own. Where
  // none of them changed since the last test (no collider moved, was made, changed or left
  // whose bounds, then or now, meet the trigger's, and none there is simulated, since a body
  // moves without a stamp), the answer is the one found then.
  regions_.swap(goneRegions_);
  goneRegions_.clear();
  for (ColliderEntry* e : changedSinceOverlaps_) {
    e->changedSinceOverlaps = false;
    noteRegion(*e);
  }
  changedSinceOverlaps_.clear();
  for (auto& owned : entries_) {
    if (owned->role == BodyRole::Dynamic)
      noteRegion(*owned);
  }
  for (auto& owned : entries_) {
    ColliderEntry& e = *owned;
    if (!e.collider->isTrigger() || e.empty)
      continue;
    // A simulated trigger moves inside the step, where no stamp sees it.
    const bool keepable = e.role != BodyRole::Dynamic;
    bool quiet = keepable && e.hitsKept && e.object->getBroadphaseHandle();
    if (quiet) {
      const btBroadphaseProxy& mine = *e.object->getBroadphaseHandle();
      for (const Region& r : regions_) {
        if (overlap(r.lo, r.hi, mine.m_aabbMin, mine.m_aabbMax)) {
          quiet = false;
          break;
        }
      }
    }
    if (!quiet) {
      if (e.knownStamp != e.bulletStamp) {
        e.known.clear();
        e.knownStamp = e.bulletStamp;
      }
      hits_.clear();
      tested_.clear();
      nextKnown_.clear();
      OverlapCallback found(e, keepable, hits_, tested_, nextKnown_);
      world_.contactTest(e.object.get(), found);
      std::sort(hits_.begin(), hits_.end());
      hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
      for (ColliderEntry* other : tested_) {
        nextKnown_.push_back({other->serial, other->bulletStamp,
                              std::binary_search(hits_.begin(), hits_.end(), other)});
      }
      // Only what is around the trigger now is kept.
      e.known.swap(nextKnown_);
      e.lastHits.assign(hits_.begin(), hits_.end());
      e.hitsKept = keepable;
    }
    for (ColliderEntry* other : e.lastHits) {
      const bool mineFirst = e.serial < other->serial;
      out.push_back({pairKey(e.serial, other->serial), mineFirst ? e.collider : other->collider,
                     mineFirst ? other->collider : e.collider});
    }
  }
  regions_.clear();
  // Two triggers that overlap find each other: the pair counts once.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const auto& a, const auto& b) { return a.key == b.key; }),
            out.end());
}

Vec3 BulletWorld::contactVelocity(const ColliderEntry& e) const {
  switch (e.role) {
    case BodyRole::Dynamic:
      return e.velocityBeforeStep;
    case BodyRole::Kinematic:
    case BodyRole::Mover:
      return toVec3(e.object->getLinearVelocity());
    case BodyRole::Static:
      break;
  }
  return kVecZero;
}

void BulletWorld::findTouches(std::vector<TouchReport>& out) {
  out.clear();
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0)
      continue;
    ColliderEntry* a = entryOf(m->getBody0());
    ColliderEntry* b = entryOf(m->getBody1());
    if (!a || !b || a->collider->isTrigger() || b->collider->isTrigger())
      continue;
    if (&a->collider->object() == &b->collider->object())
      continue;
    // The points are from this step's contact search, before the solver pushed anything apart.
    int deepest = 0;
    bool pushed = false;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      pushed = pushed || p.getAppliedImpulse() > 0.0f;
      if (p.getDistance() < m->getContactPoint(deepest).getDistance())
        deepest = k;
    }
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    const PairKey key = pairKey(a->serial, b->serial);
    const bool begins = pushed || pt.getDistance() <= kTouchDistance;
    if (!begins && !contacts_.touching(key))
      continue;
    Vec3 normal = toVec3(pt.m_normalWorldOnB);  // from body 1 toward body 0
    if (a->serial > b->serial) {
      std::swap(a, b);
      normal = -normal;
    }
    out.push_back({key, a->collider, b->collider,
                   (toVec3(pt.getPositionWorldOnA()) + toVec3(pt.getPositionWorldOnB())) * 0.5f,
                   normal, contactVelocity(*a), contactVelocity(*b)});
  }
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  // Two manifolds of one pair count once.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const auto& x, const auto& y) { return x.key == y.key; }),
            out.end());
}

std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                               const RaycastFilter& filter) {
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len))
    return std::nullopt;
  const float reach = std::isfinite(maxDistance) ? maxDistance : kFarRay;
  syncFromScene();
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + direction / len * reach);
  RayCallback cb(from, to, filter);
  world_.rayTest(from, to, cb);
  if (!cb.hasHit())
    return std::nullopt;
  const ColliderEntry* e = entryOf(cb.m_collisionObject);
  if (!e)
    return std::nullopt;
  RaycastHit hit;
  hit.point = toVec3(cb.m_hitPointWorld);
  hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = e->collider;
  hit.object = &e->collider->object();
  return hit;
}

bool BulletWorld::neighbours(const ColliderEntry& self, const btVector3& lo, const btVector3& hi,
                             std::vector<Neighbour>& out) const {
  struct Collect final : btBroadphaseAabbCallback {
    Collect(const ColliderEntry& s, std::vector<Neighbour>& o) : self(s), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const ColliderEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      if (!e || e == &self)
        return true;
      const bool inTheWay = blocksMover(self, *e);
      simulated = simulated || (inTheWay && e->role == BodyRole::Dynamic);
      out.push_back({e->serial, inTheWay ? e->bulletStamp : 0});
      return true;
    }
    const ColliderEntry& self;
    std::vector<Neighbour>& out;
    bool simulated = false;
  };
  out.clear();
  Collect collect(self, out);
  const_cast<btDbvtBroadphase&>(broadphase_).aabbTest(lo, hi, collect);
  std::sort(out.begin(), out.end(),
            [](const Neighbour& a, const Neighbour& b) { return a.serial < b.serial; });
  return !collect.simulated;
}

namespace {

bool sameBits(Vec3 a, Vec3 b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The shape's bounds at the origin, a little wider: what the query reaches around its centre.
void boundsAround(const btCollisionShape& shape, btVector3& lo, btVector3& hi) {
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 slack(kMemoSlack, kMemoSlack, kMemoSlack);
  lo -= slack;
  hi += slack;
}

}  // namespace

std::optional<SweepHit> BulletWorld::sweep(const ColliderEntry& self, Vec3 from, Vec3 to) const {
  if (glm::length(to - from) < 1e-7f || !self.shape->isConvex())
    return std::nullopt;
  // Everything the cast can meet has bounds within the shape's bounds swept along the way.
  btVector3 lo, hi;
  boundsAround(*self.shape, lo, hi);
  const btVector3 a = toBt(from);
  const btVector3 b = toBt(to);
  btVector3 low = a, high = a;
  low.setMin(b);
  high.setMax(b);
  const bool memoable = neighbours(self, lo + low, hi + high, around_);
  QueryMemo& memo = self.sweepMemo;
  if (memoable && memo.kept && memo.shapeStamp == self.shapeStamp && sameBits(memo.from, from) &&
      sameBits(memo.to, to) && memo.around == around_)
    return memo.hit;
  SweepCallback cb(self, a, b);
  const btTransform start(btQuaternion::getIdentity(), a);
  const btTransform end(btQuaternion::getIdentity(), b);
  world_.convexSweepTest(static_cast<const btConvexShape*>(self.shape.get()), start, end, cb);
  std::optional<SweepHit> hit;
  if (cb.hasHit())
    hit = SweepHit{cb.m_closestHitFraction, toVec3(cb.m_hitPointWorld),
                   glm::normalize(toVec3(cb.m_hitNormalWorld))};
  memo.kept = memoable;
  memo.from = from;
  memo.to = to;
  memo.shapeStamp = self.shapeStamp;
  memo.around.swap(around_);
  memo.hit = hit;
  return hit;
}

std::optional<Vec3> BulletWorld::surfaceNormal(const ColliderEntry& self, Vec3 from,
                                               Vec3 to) const {
  struct Callback final : btCollisionWorld::ClosestRayResultCallback {
    Callback(const ColliderEntry& s, const btVector3& a, const btVector3& b)
        : ClosestRayResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestRayResultCallback::needsCollision(proxy))
        return false;
      const ColliderEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return e && blocksMover(self, *e);
    }
    const ColliderEntry& self;
  };
  Callback cb(self, toBt(from), toBt(to));
  world_.rayTest(toBt(from), toBt(to), cb);
  if (!cb.hasHit())
    return std::nullopt;
  return glm::normalize(toVec3(cb.m_hitNormalWorld));
}

std::optional<Vec3> BulletWorld::deepestPush(ColliderEntry& self, Vec3 center) {
  btRigidBody& body = *self.object;
  body.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  world_.updateSingleAabb(&body);
  stamp(self);
  btVector3 lo, hi;
  boundsAround(*self.shape, lo, hi);
  const bool memoable = neighbours(self, lo + toBt(center), hi + toBt(center), around_);
  QueryMemo& memo = self.pushMemo;
  if (memoable && memo.kept && memo.shapeStamp == self.shapeStamp && sameBits(memo.from, center) &&
      memo.around == around_)
    return memo.push;
  PushCallback cb(self);
  self.pushTest = true;
  world_.contactTest(&body, cb);
  self.pushTest = false;
  memo.kept = memoable;
  memo.from = center;
  memo.shapeStamp = self.shapeStamp;
  memo.around.swap(around_);
  memo.push = cb.push;
  return cb.push;
}

}  // namespace platform::detail
