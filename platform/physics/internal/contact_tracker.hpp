#pragma once
// Remembers which pairs of colliders overlap (triggers) or touch (solids) from one physics step
// to the next, turns the changes into trigger and collision events, and hands them to every
// live component of both objects. Internal to the physics layer.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Collider;
class SceneObject;
struct Contact;
}  // namespace platform

namespace platform::detail {

// The serials of both colliders, lower first: a pair's identity and its place in event order.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

inline PairKey pairKey(std::uint64_t a, std::uint64_t b) {
  return a < b ? PairKey{a, b} : PairKey{b, a};
}

// A trigger pair overlapping after this step; `a` is the collider with the lower serial.
struct OverlapReport {
  PairKey key;
  Collider* a;
  Collider* b;
};

// A solid pair touching after this step; `a` is the collider with the lower serial.
struct TouchReport {
  PairKey key;
  Collider* a;
  Collider* b;
  Vec3 point;
  Vec3 normalOnA;  // from b toward a
  Vec3 velocityA;
  Vec3 velocityB;
};

class ContactTracker {
 public:
  // A collider leaves the world. Its overlaps end now and, when `sendExits`, their exits go out
  // with the next step's events; its touches are forgotten, so touching again is a new enter.
  void forget(std::uint64_t serial, bool sendExits);
  bool touching(const PairKey& key) const { return touches_.count(key) > 0; }
  // Compares this step's pairs (sorted by key) with the last step's and delivers the events.
  void step(const std::vector<OverlapReport>& overlaps, const std::vector<TouchReport>& touches);

 private:
  struct Side {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    std::string tag;
  };
  enum class Kind { Enter, Stay, Exit, Collision };
  struct Event {
    Kind kind;
    PairKey key;
    std::uint64_t generation;
    Side a;
    Side b;
    Vec3 point{0.0f};
    Vec3 normalOnA{0.0f};
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
  };
  struct Overlap {
    std::uint64_t generation;
    bool entered;  // its enter went out; only then does it owe an exit
    Ref<Collider> a;
    Ref<Collider> b;
  };

  static Side sideOf(Collider* c);
  void deliver(const Event& e);
  static void send(Kind kind, const Side& to, const Contact& contact);

  std::map<PairKey, Overlap> overlaps_;
  std::map<PairKey, std::uint64_t> touches_;  // pair → generation
  std::vector<Event> pendingExits_;
  std::uint64_t generation_ = 0;
};

}  // namespace platform::detail
