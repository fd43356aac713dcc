#pragma once
// Remembers which pairs of colliders overlap (triggers) or touch (solids) from one physics step
// to the next, turns the changes into trigger and collision events, and hands them to every
// live component of both objects. Internal to the physics layer.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Collider;
class Component;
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
  bool touching(const PairKey& key) const;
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

  struct Touch {
    PairKey key;
    std::uint64_t generation;
  };
  struct Overlapping {
    PairKey key;
    Overlap overlap;
  };

  // The entry of `key` in a list sorted by key, or end().
  template <class List>
  static auto findIn(List& list, const PairKey& key) {
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.key < k; });
    return it != list.end() && it->key == key ? it : list.end();
  }
  static Side sideOf(Collider* c);
  void deliver(const Event& e);
  void send(Kind kind, const Side& to, const Contact& contact);

  // Sorted by key; the next step's lists are built beside them and swapped in, and the lists
  // are kept from step to step, so a step allocates nothing once they have grown.
  std::vector<Overlapping> overlaps_;
  std::vector<Touch> touches_;
  std::vector<Overlapping> nextOverlaps_;
  std::vector<Touch> nextTouches_;
  std::vector<Event> events_;
  std::vector<Event> ongoing_;
  std::vector<Ref<Component>> receivers_;
  std::vector<Event> pendingExits_;
  std::uint64_t generation_ = 0;
};

}  // namespace platform::detail
