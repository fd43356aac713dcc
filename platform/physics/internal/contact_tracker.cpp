#include "platform/physics/internal/contact_tracker.hpp"

#include "platform/engine/component.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace platform::detail {

// A null collider gives an empty side: send() finds no object there and does nothing. The tag is
// read when the event is made, not when it is delivered.
ContactTracker::Side ContactTracker::sideOf(Collider* c) {
  if (!c)
    return {};
  return {Ref<Collider>(c), Ref<SceneObject>(&c->object()), c->object().tag()};
}

bool ContactTracker::touching(const PairKey& key) const {
  return findIn(touches_, key) != touches_.end();
}

void ContactTracker::forget(std::uint64_t serial, bool sendExits) {
  const auto involves = [serial](const PairKey& key) {
    return key.first == serial || key.second == serial;
  };
  for (const Overlapping& o : overlaps_) {
    if (sendExits && involves(o.key) && o.overlap.entered) {
      pendingExits_.push_back({.kind = Kind::Exit,
                               .key = o.key,
                               .generation = o.overlap.generation,
                               .a = sideOf(o.overlap.a.get()),
                               .b = sideOf(o.overlap.b.get())});
    }
  }
  std::erase_if(overlaps_, [&](const Overlapping& o) { return involves(o.key); });
  std::erase_if(touches_, [&](const Touch& t) { return involves(t.key); });
}

void ContactTracker::step(const std::vector<OverlapReport>& overlaps,
                          const std::vector<TouchReport>& touches) {
  events_.clear();
  events_.swap(pendingExits_);

  // Both sequences are sorted by key, so one merge finds the pairs that ended, began and went on.
  nextOverlaps_.clear();
  // A pair that no longer overlaps owes an exit only if its enter went out.
  auto endOverlap = [&](const Overlapping& ended) {
    if (!ended.overlap.entered)
      return;
    events_.push_back({.kind = Kind::Exit,
                       .key = ended.key,
                       .generation = ended.overlap.generation,
                       .a = sideOf(ended.overlap.a.get()),
                       .b = sideOf(ended.overlap.b.get())});
  };
  auto old = overlaps_.begin();
  ongoing_.clear();
  for (const OverlapReport& r : overlaps) {
    for (; old != overlaps_.end() && old->key < r.key; ++old) {
      endOverlap(*old);
    }
    if (old != overlaps_.end() && old->key == r.key) {
      ongoing_.push_back({.kind = Kind::Stay,
                          .key = r.key,
                          .generation = old->overlap.generation,
                          .a = sideOf(r.a),
                          .b = sideOf(r.b)});
      nextOverlaps_.push_back(*old);
      ++old;
    } else {
      const std::uint64_t g = ++generation_;
      ongoing_.push_back(
          {.kind = Kind::Enter, .key = r.key, .generation = g, .a = sideOf(r.a), .b = sideOf(r.b)});
      nextOverlaps_.push_back({r.key, Overlap{g, false, Ref<Collider>(r.a), Ref<Collider>(r.b)}});
    }
  }
  for (; old != overlaps_.end(); ++old) {
    endOverlap(*old);
  }
  overlaps_.swap(nextOverlaps_);
  for (Event& e : ongoing_)
    events_.push_back(std::move(e));

  nextTouches_.clear();
  for (const TouchReport& t : touches) {
    if (const auto it = findIn(touches_, t.key); it != touches_.end()) {
      nextTouches_.push_back(*it);
      continue;
    }
    const std::uint64_t g = ++generation_;
    nextTouches_.push_back({t.key, g});
    events_.push_back({.kind = Kind::Collision,
                       .key = t.key,
                       .generation = g,
                       .a = sideOf(t.a),
                       .b = sideOf(t.b),
                       .point = t.point,
                       .normalOnA = t.normalOnA,
                       .velocityA = t.velocityA,
                       .velocityB = t.velocityB});
  }
  touches_.swap(nextTouches_);

  // Handlers run from here may end pairs (forget), which only queues exits for the next step.
  for (const Event& e : events_)
    deliver(e);
}

void ContactTracker::deliver(const Event& e) {
  // A handler earlier in this step may have ended the pair (by disabling a collider); what it
  // ended gets no more enters or stays, only the exit it is owed.
  switch (e.kind) {
    case Kind::Enter:
    case Kind::Stay: {
      const auto it = findIn(overlaps_, e.key);
      if (it == overlaps_.end() || it->overlap.generation != e.generation)
        return;
      it->overlap.entered = true;
      break;
    }
    case Kind::Collision: {
      const auto it = findIn(touches_, e.key);
      if (it == touches_.end() || it->generation != e.generation)
        return;
      break;
    }
    case Kind::Exit:
      break;
  }
  Contact toA{.collider = e.b.collider, .object = e.b.object, .tag = e.b.tag};
  Contact toB{.collider = e.a.collider, .object = e.a.object, .tag = e.a.tag};
  if (e.kind == Kind::Collision) {
    toA.point = toB.point = e.point;
    toA.normal = e.normalOnA;
    toB.normal = -e.normalOnA;
    toA.relativeVelocity = e.velocityB - e.velocityA;
    toB.relativeVelocity = e.velocityA - e.velocityB;
  }
  send(e.kind, e.a, toA);
  send(e.kind, e.b, toB);
}

void ContactTracker::send(Kind kind, const Side& to, const Contact& contact) {
  const SceneObject* o = to.object.get();
  if (!o || o->isDestroying())
    return;
  // Handlers may add, remove or destroy; walk a snapshot of handles that cannot dangle. No
  // handler sends while another's events go out, so one list serves every send.
  receivers_.clear();
  for (const auto& c : o->components())
    receivers_.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers_) {
    o = to.object.get();
    if (!o || o->isDestroying())
      return;
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled())
      continue;
    switch (kind) {
      case Kind::Enter:
        ContactDispatch::triggerEnter(*c, contact);
        break;
      case Kind::Stay:
        ContactDispatch::triggerStay(*c, contact);
        break;
      case Kind::Exit:
        ContactDispatch::triggerExit(*c, contact);
        break;
      case Kind::Collision:
        ContactDispatch::collisionEnter(*c, contact);
        break;
    }
  }
}

}  // namespace platform::detail
