/*
 * Links captains and followers, works out each follower's place in a wedge and spreads alerts
 * through the squad. The link runs both ways: the captain lists its followers, and each follower
 * holds its captain and its index in that list. The two sides must change together, because the
 * index picks the place in the formation.
 */
#include "platform/ai/squad.hpp"

#include <algorithm>

#include "platform/ai/enemy.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {

// A captain that is dead, inactive or without an Enemy leads no formation.
bool standing(const Component& c) {
  const Enemy* e = c.object().getComponent<Enemy>();
  return e && e->state() != EnemyState::Dead && c.object().activeInHierarchy();
}

void pass(Component& member, Vec3 where, bool sighting) {
  if (Enemy* e = member.object().getComponent<Enemy>()) {
    if (sighting)
      e->engage(where);
    else
      e->investigate(where);
  }
}

}  // namespace

void SquadCaptain::onCreate() {
  // Members listed before the captain was created learn who leads them.
  setSquad(squad_);
}

void SquadCaptain::onDestroy() {
  for (auto& m : squad_) {
    // A follower that has since joined another captain keeps that link.
    if (SquadFollower* f = m.get(); f && f->captain_.get() == this)
      f->captain_.reset();
  }
}

// Taken by value, so `onCreate` can pass `squad_` itself and the list survives the `clear()`
// below. Empty and repeated entries are dropped.
void SquadCaptain::setSquad(std::vector<Ref<SquadFollower>> members) {
  for (auto& m : squad_) {
    if (SquadFollower* f = m.get(); f && f->captain_.get() == this)
      f->captain_.reset();
  }
  squad_.clear();
  for (auto& m : members) {
    SquadFollower* f = m.get();
    if (!f || std::any_of(squad_.begin(), squad_.end(), [f](const auto& r) { return r == f; }))
      continue;
    add(*f);
  }
}

void SquadCaptain::add(SquadFollower& member) {
  if (SquadCaptain* old = member.captain_.get(); old && old != this) {
    std::erase_if(old->squad_, [&](const Ref<SquadFollower>& r) { return r.get() == &member; });
    // Closes the gap the member left, so the old squad's places stay without holes.
    for (std::size_t i = 0; i < old->squad_.size(); ++i) {
      if (SquadFollower* f = old->squad_[i].get())
        f->index_ = i;
    }
  }
  member.captain_ = Ref<SquadCaptain>(*this);
  member.index_ = squad_.size();
  squad_.emplace_back(member);
}

Vec3 SquadCaptain::formationOffset(std::size_t index) const {
  // A wedge: pairs of places, one each side, each pair a step further back.
  const float row = static_cast<float>(index / 2 + 1);
  // With a spacing of 2.5, index 0 stands at (-2.5, 0, -2.5), index 1 at (2.5, 0, -2.5) and index
  // 2 at (-5, 0, -5).
  const float side = index % 2 == 0 ? -1.0f : 1.0f;
  return Vec3(side * spacing * row, 0.0f, -spacing * row);
}

void SquadCaptain::alertSquad(Vec3 where, bool sighting) {
  pass(*this, where, sighting);
  for (auto& m : squad_) {
    if (SquadFollower* f = m.get())
      pass(*f, where, sighting);
  }
}

bool SquadFollower::formationSpot(Vec3& out) const {
  const SquadCaptain* c = captain_.get();
  if (!c || !standing(*c))
    return false;
  const SceneObject& lead = c->object();
  // Turning the offset by the captain's rotation keeps the wedge behind it whichever way it faces.
  out = lead.position() + lead.rotation() * c->formationOffset(index_);
  return true;
}

void SquadFollower::alertSquad(Vec3 where, bool sighting) {
  if (SquadCaptain* c = captain_.get())
    c->alertSquad(where, sighting);
  else
    pass(*this, where, sighting);
}

}  // namespace platform
