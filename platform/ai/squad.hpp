#pragma once
// Squads: a captain and the followers that keep formation behind it and fight with it. A
// sighting, a hit or a noise that reaches one member reaches the whole squad. Both sit beside an
// Enemy on its object.

#include <cstddef>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class SquadFollower;
class Enemy;

class SquadCaptain : public Component {
 public:
  // Distance between neighbouring places of the formation, a wedge behind the captain.
  float spacing = 2.5f;

  // The squad, in formation order. Replacing the list takes the new followers in and lets the
  // ones left out go.
  const std::vector<Ref<SquadFollower>>& squad() const { return squad_; }
  void setSquad(std::vector<Ref<SquadFollower>> members);
  void add(SquadFollower& member);

  // The place of the i-th follower, relative to the captain's feet and facing.
  Vec3 formationOffset(std::size_t index) const;
  // Passes a sighting (or a noise) on to every live member and the captain.
  void alertSquad(Vec3 where, bool sighting);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  friend class SquadFollower;
  std::vector<Ref<SquadFollower>> squad_;
};

class SquadFollower : public Component {
 public:
  SquadCaptain* captain() const { return captain_.get(); }
  // Where it should stand in formation now; false when its captain is gone or dead.
  bool formationSpot(Vec3& out) const;
  void alertSquad(Vec3 where, bool sighting);

 private:
  friend class SquadCaptain;
  Ref<SquadCaptain> captain_;
  std::size_t index_ = 0;
};

}  // namespace platform
