#pragma once
// The fight as the rest of the game hears it. The kit and the AI raise these; game code (the
// mission's run state, the mini-map, sounds) connects to them. Platform code never calls the
// game directly, so this is the only road from a shot to the mission's counters.

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/signal.hpp"

namespace platform {

class CombatEvents : public EngineSystem {
 public:
  explicit CombatEvents(Engine&) {}

  // An enemy's health reached 0: raised once per death.
  Signal<Ref<SceneObject>> enemyDied;
  // A shot of the player hit an enemy's head (or an object tagged "Flesh").
  Signal<Ref<SceneObject>> headShot;
  // The player's health reached 0: raised once.
  Signal<Ref<SceneObject>> playerDied;
  // A gun went off at `position`; enemies within `radius` hear it.
  Signal<Vec3, float> shotFired;
};

}  // namespace platform
