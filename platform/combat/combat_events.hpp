#pragma once
// The fight as the rest of the game hears it. The kit and the AI raise these; game code (the
// mission's run state, the mini-map, sounds) connects to them. Platform code never calls the
// game directly, so this is the only road from a shot to the mission's counters.

#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/signal.hpp"

namespace platform {

// A shot of a gun that hit a live body: which, where on it, whether that hit killed it, and where
// the shot struck in the world.
struct ShotHit {
  Ref<SceneObject> target;
  HitZone zone = HitZone::Body;
  bool killed = false;
  Vec3 point{0.0f};
};

// The player lost hit points: how many, and from where the harm came (the attacker's place, or
// the player's own for harm without a direction, such as hunger).
struct PlayerHurt {
  float amount = 0.0f;
  Vec3 from{0.0f};
  Vec3 at{0.0f};  // where the player stood
};

class CombatEvents : public EngineSystem {
 public:
  explicit CombatEvents(Engine&) {}

  // An enemy's health reached 0: raised once per death.
  Signal<Ref<SceneObject>> enemyDied;
  // A shot of the player hit an enemy's head (or an object tagged "Flesh").
  Signal<Ref<SceneObject>> headShot;
  // A gun's shot hit a live enemy (the head shot is raised as well, before this).
  Signal<ShotHit> shotHit;
  // The player was hurt, by a hit, a hazard or hunger and thirst.
  Signal<PlayerHurt> playerHurt;
  // The player's health reached 0: raised once.
  Signal<Ref<SceneObject>> playerDied;
  // A gun went off at `position`; enemies within `radius` hear it.
  Signal<Vec3, float> shotFired;
};

}  // namespace platform
