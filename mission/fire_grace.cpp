#include "mission/fire_grace.hpp"

#include "cinematics/level1_tutorial.hpp"
#include "platform/ai/ai_targets.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void FireGrace::onStart() {
  // Held from the first frame; whether the player has control is looked at from the first update
  // on, once every start of the frame has run (the intro hides the spawner's object in its own).
  engine().system<platform::AiTargets>().holdFire(*this);
  if (!spawning)
    log().error("FireGrace.spawning is not set; the grace counts from the mission's start");
}

void FireGrace::onUpdate() {
  const double now = time().time();
  if (!controlSince_ && (!spawning || spawning->activeInHierarchy()))
    controlSince_ = now;
  const bool early = !controlSince_ || now - *controlSince_ < graceSeconds;
  holding_ = early || (tutorial && tutorial->explaining());
  auto& targets = engine().system<platform::AiTargets>();
  if (holding_)
    targets.holdFire(*this);
  else
    targets.releaseFire(*this);
}

}  // namespace game
