/*
 * Turns the collider pairs reported at each step into enter, stay, exit and collision events for
 * the components on both objects. step() compares the reports with the pairs kept from the step
 * before, stores the new state, and only then runs handlers through deliver() and send(). Handlers
 * can lead back to forget(), so enters, stays and collisions carry their pair's generation and go
 * out only if the stored pair still has it.
 */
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

// The serial can be either half of a key, so both maps are walked in full. Exits are queued for
// the next step(), so no handler runs inside this call; touches are dropped without an event.
void ContactTracker::forget(std::uint64_t serial, bool sendExits) {
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->first.first != serial && it->first.second != serial) {
      ++it;
      continue;
    }
    const Overlap& o = it->second;
    if (sendExits && o.entered) {
      pendingExits_.push_back({.kind = Kind::Exit,
                               .key = it->first,
                               .generation = o.generation,
                               .a = sideOf(o.a.get()),
                               .b = sideOf(o.b.get())});
    }
    it = overlaps_.erase(it);
  }
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (it->first.first == serial || it->first.second == serial) {
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactTracker::step(const std::vector<OverlapReport>& overlaps,
                          const std::vector<TouchReport>& touches) {
  std::vector<Event> events;
  // Exits that handlers queue during this step land in the emptied list and wait for the next one,
  // so the delivery loop never grows under itself.
  events.swap(pendingExits_);

  // Both sequences are sorted by key, so one merge finds the pairs that ended, began and went on.
  std::map<PairKey, Overlap> nextOverlaps;
  // A pair that no longer overlaps owes an exit only if its enter went out.
  auto endOverlap = [&](const std::pair<const PairKey, Overlap>& ended) {
    if (!ended.second.entered)
      return;
    events.push_back({.kind = Kind::Exit,
                      .key = ended.first,
                      .generation = ended.second.generation,
                      .a = sideOf(ended.second.a.get()),
                      .b = sideOf(ended.second.b.get())});
  };
  auto old = overlaps_.begin();
  std::vector<Event> ongoing;
  // With keys A < B < C < D, old pairs A, B, D and reports B, C: A exits, B stays, C enters, and
  // D, left over, exits in the loop below. Reports out of order could end pairs that still
  // overlap.
  for (const OverlapReport& r : overlaps) {
    for (; old != overlaps_.end() && old->first < r.key; ++old) {
      endOverlap(*old);
    }
    if (old != overlaps_.end() && old->first == r.key) {
      ongoing.push_back({.kind = Kind::Stay,
                         .key = r.key,
                         .generation = old->second.generation,
                         .a = sideOf(r.a),
                         .b = sideOf(r.b)});
      nextOverlaps.emplace(r.key, old->second);
      ++old;
    } else {
      const std::uint64_t g = ++generation_;
      ongoing.push_back(
          {.kind = Kind::Enter, .key = r.key, .generation = g, .a = sideOf(r.a), .b = sideOf(r.b)});
      nextOverlaps.emplace(r.key, Overlap{g, false, Ref<Collider>(r.a), Ref<Collider>(r.b)});
    }
  }
  for (; old != overlaps_.end(); ++old) {
    endOverlap(*old);
  }
  overlaps_ = std::move(nextOverlaps);
  // Appended last, so that exits found late in the merge still go ahead of the enters and stays.
  for (Event& e : ongoing)
    events.push_back(std::move(e));

  std::map<PairKey, std::uint64_t> nextTouches;
  // A touch that goes on makes no event, but one missing from a single step's reports counts as
  // new when it returns. If a new pair is listed twice, emplace keeps the first generation and
  // deliver() drops the second event.
  for (const TouchReport& t : touches) {
    auto it = touches_.find(t.key);
    if (it != touches_.end()) {
      nextTouches.emplace(t.key, it->second);
      continue;
    }
    const std::uint64_t g = ++generation_;
    nextTouches.emplace(t.key, g);
    events.push_back({.kind = Kind::Collision,
                      .key = t.key,
                      .generation = g,
                      .a = sideOf(t.a),
                      .b = sideOf(t.b),
                      .point = t.point,
                      .normalOnA = t.normalOnA,
                      .velocityA = t.velocityA,
                      .velocityB = t.velocityB});
  }
  touches_ = std::move(nextTouches);

  for (const Event& e : events)
    deliver(e);
}

void ContactTracker::deliver(const Event& e) {
  // A handler earlier in this step may have ended the pair (by disabling a collider); what it
  // ended gets no more enters or stays, only the exit it is owed.
  switch (e.kind) {
    case Kind::Enter:
    case Kind::Stay: {
      auto it = overlaps_.find(e.key);
      if (it == overlaps_.end() || it->second.generation != e.generation)
        return;
      // Set before the handlers run: if one of them ends the pair, forget() sees the flag and
      // queues the exit.
      it->second.entered = true;
      break;
    }
    case Kind::Collision: {
      auto it = touches_.find(e.key);
      if (it == touches_.end() || it->second != e.generation)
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
    // The other side's velocity minus the receiver's own: with A at rest and B moving at (0, -3,
    // 0), A gets (0, -3, 0) and B gets (0, 3, 0).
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
  // Handlers may add, remove or destroy; walk a snapshot of handles that cannot dangle.
  std::vector<Ref<Component>> receivers;
  receivers.reserve(o->components().size());
  for (const auto& c : o->components())
    receivers.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers) {
    // Looked up again for each receiver, because the handler just called may have destroyed the
    // object.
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
