#pragma once
// Inside the physics world: Bullet's dynamics world, one entry for each collider in it, keeping
// poses in step between the scene and Bullet, and the queries the components need. Internal to
// the physics layer: only its own .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/physics/internal/contact_tracker.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform {
class Engine;
class SceneObject;
class Collider;
class RigidBody;
}  // namespace platform

namespace platform::detail {

// What a collider does in the world.
enum class BodyRole {
  Static,     // stays where its object is; moved only by game code
  Dynamic,    // simulated by its object's RigidBody
  Kinematic,  // moved by game code, pushes dynamic bodies (a kinematic RigidBody)
  Mover,      // a character mover's capsule: kinematic, upright, moved by move()
};

// What a trigger's last test found against one collider it could touch: while neither of the
// two has moved or changed (both stamps as they were) and neither is simulated, the test would
// find the same again.
struct KnownOverlap {
  std::uint64_t otherSerial;
  std::uint64_t otherStamp;
  bool overlapping;
};

struct SweepHit {
  float fraction;
  Vec3 point;
  Vec3 normal;  // of the surface hit, facing the swept shape
};

// What stood around a mover's query when it was answered: every collider whose bounds met the
// region the query could reach, with whether it was in the mover's way and, if so, its stamp.
struct Neighbour {
  std::uint64_t serial;
  std::uint64_t stamp;  // 0 when not in the way (it cannot change the answer while it is not)
  bool operator==(const Neighbour&) const = default;
};

// A mover's last query and its answer (a sweep, or a push test), given again for the same query
// while the same colliders stand around it unchanged: Bullet's answer is a function of the
// mover's shape, the query and those colliders alone. A player standing still asks the same
// sweep and the same push test every frame.
struct QueryMemo {
  bool kept = false;
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  std::uint64_t shapeStamp = 0;
  std::vector<Neighbour> around;
  std::optional<SweepHit> hit;
  std::optional<Vec3> push;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;
  BodyRole role = BodyRole::Static;
  Ref<RigidBody> body;  // for Dynamic and Kinematic
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> heights;  // a heightfield shape reads its samples from here
  std::unique_ptr<btRigidBody> object;
  btTransform offset = btTransform::getIdentity();  // the shape's frame in the collider's frame
  Vec3 builtScale{1.0f};
  bool empty = false;  // no usable shape: never touches anything
  bool upright = false;
  // The object's pose as last read from the scene, or as last written back by the simulation,
  // and the object's transform stamp when it was read: while the stamp stays, so does the pose.
  Vec3 scenePosition{0.0f};
  Quat sceneRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint64_t sceneStamp = 0;
  Vec3 velocityBeforeStep{0.0f};
  // Changes, to a number no entry ever had, whenever the collider's place or shape in Bullet
  // changes by any way but the simulation.
  std::uint64_t bulletStamp = 0;
  // Changes, the same way, whenever the collider's shape is made again.
  std::uint64_t shapeStamp = 0;
  // For a trigger: its stamp at the last test, and what that test found against each collider
  // it could touch that is not simulated.
  std::uint64_t knownStamp = 0;
  std::vector<KnownOverlap> known;
  // For a trigger: what its last test found, kept while nothing changed where it lies (see
  // BulletWorld::findOverlaps).
  std::vector<ColliderEntry*> lastHits;
  bool hitsKept = false;
  // Its bounds in the broadphase when the triggers were last tested, and whether it was moved,
  // made or changed since (it is then in BulletWorld::changedSinceOverlaps_).
  btVector3 overlapLo{0, 0, 0};
  btVector3 overlapHi{0, 0, 0};
  bool overlapSeen = false;
  bool changedSinceOverlaps = false;
  // Its object's pose changed: the next sync looks at it.
  bool syncDue = false;
  // A mover's capsule, while it is being tested for the wall it sits in.
  bool pushTest = false;
  // A mover's last sweep and push test.
  mutable QueryMemo sweepMemo;
  mutable QueryMemo pushMemo;
};

class BulletWorld {
 public:
  BulletWorld(Engine& engine, Vec3 gravity);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 gravity);

  // Colliders come and go with their onEnable / onDisable.
  void add(Collider& c);
  void remove(Collider& c);
  // From a collider's destructor, should it ever die while still in the world.
  void drop(Collider& c);
  // The shape, centre or trigger flag of a collider changed.
  void rebuild(Collider& c);
  // A RigidBody on `o` came, went or changed kind: decides again what each collider on it does.
  void refreshBodies(SceneObject& o);
  // Mass, drag, gravity or rotation lock of a simulated body changed.
  void applySettings(RigidBody& rb);

  Vec3 velocity(const ColliderEntry& e) const;
  void setVelocity(ColliderEntry& e, Vec3 v);
  Vec3 angularVelocity(const ColliderEntry& e) const;
  void setAngularVelocity(ColliderEntry& e, Vec3 v);
  void applyImpulse(ColliderEntry& e, Vec3 impulse);

  // Brings every collider to its object's current pose and scale.
  void syncFromScene();
  // One fixed step: simulation, poses back to the scene, then the step's events.
  void step(double dt);
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const RaycastFilter& filter);

  // For character movers: casts of the mover's own capsule between two centres, against solid
  // colliders not on the mover's object or below it, and only surfaces it moves into.
  std::optional<SweepHit> sweep(const ColliderEntry& self, Vec3 from, Vec3 to) const;
  // The normal of the first solid surface a ray from `from` to `to` meets, seen as `self` sees
  // the world.
  std::optional<Vec3> surfaceNormal(const ColliderEntry& self, Vec3 from, Vec3 to) const;
  // The push that takes `self`, centred at `center`, out of the solid collider it sits deepest
  // in, if it sits in any.
  std::optional<Vec3> deepestPush(ColliderEntry& self, Vec3 center);
  // Puts the entry at its object's pose now.
  void place(ColliderEntry& e);

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  struct BodyChoice {
    RigidBody* body = nullptr;    // the object's first enabled RigidBody
    Collider* primary = nullptr;  // the collider it moves
    bool unmovable = false;       // the object has colliders no body can move
  };

  static BodyChoice chooseBody(const SceneObject& o);

  void build(ColliderEntry& e);
  void teardown(ColliderEntry& e);
  void configureDynamic(ColliderEntry& e, const RigidBody& rb);
  Pose scenePose(const ColliderEntry& e) const;
  void moveTo(ColliderEntry& e, const Pose& p);
  void writeBack();
  void stamp(ColliderEntry& e) {
    e.bulletStamp = ++stamps_;
    if (!e.changedSinceOverlaps) {
      e.changedSinceOverlaps = true;
      changedSinceOverlaps_.push_back(&e);
    }
  }
  // The region an entry's bounds covered since the triggers were last tested (then and now),
  // and a note of it where triggers will look.
  void noteRegion(ColliderEntry& e);
  // Before an entry leaves the world: the triggers' next test looks where it was.
  void forgetRegion(ColliderEntry& e);
  void watch(ColliderEntry& e);
  void unwatch(ColliderEntry& e);
  void findOverlaps(std::vector<OverlapReport>& out);
  void findTouches(std::vector<TouchReport>& out);
  // What stands around `self` in the box from `lo` to `hi`, sorted by serial; false when a
  // simulated body is among the colliders in its way (it moves without a stamp).
  bool neighbours(const ColliderEntry& self, const btVector3& lo, const btVector3& hi,
                  std::vector<Neighbour>& out) const;
  Vec3 contactVelocity(const ColliderEntry& e) const;

  // Before Bullet's own members, which allocate as they are made: from here on Bullet's
  // allocations that fail throw std::bad_alloc, as ours do, instead of handing back null.
  struct FailingAllocationsThrow {
    FailingAllocationsThrow();
  };
  FailingAllocationsThrow allocations_;
  Engine& engine_;
  Vec3 gravity_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<ColliderEntry>> entries_;  // sorted by serial
  ContactTracker contacts_;
  std::uint64_t stamps_ = 0;
  // The engine's count of transform changes when every collider was last brought to its pose.
  std::uint64_t syncedChanges_ = ~std::uint64_t{0};
  // Each watched object's entries, for the objects whose pose changed (the engine lists them),
  // at the slot the object keeps (SceneObject::poseWatchSlot): no search for them. Slot 0 holds
  // nothing, for objects that are not watched; slots let go of are used again.
  std::vector<std::vector<ColliderEntry*>> byObject_{1};
  std::vector<std::uint32_t> freeSlots_;
  std::vector<SceneObject*> changed_;
  std::vector<ColliderEntry*> toSync_;
  void syncEntry(ColliderEntry& e);
  // Kept from step to step so that a step allocates nothing once they have grown.
  std::vector<OverlapReport> overlaps_;
  std::vector<TouchReport> touches_;
  std::vector<ColliderEntry*> hits_;
  std::vector<ColliderEntry*> tested_;
  std::vector<KnownOverlap> nextKnown_;
  mutable std::vector<Neighbour> around_;
  // What changed since the triggers were last tested: entries moved, made or changed (each
  // once), and the regions of those that left.
  std::vector<ColliderEntry*> changedSinceOverlaps_;
  struct Region {
    btVector3 lo;
    btVector3 hi;
  };
  std::vector<Region> goneRegions_;
  std::vector<Region> regions_;
};

}  // namespace platform::detail
