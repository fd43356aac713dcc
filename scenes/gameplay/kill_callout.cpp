/*
 * A killing hit writes the line, sets a deadline and shows it; the per-frame update hides it
 * afterwards.
 */
#include "scenes/gameplay/kill_callout.hpp"

#include <string>

#include "platform/combat/combat_events.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace scenes {

void KillCallout::onEnable() {
  connect(engine().system<platform::CombatEvents>().shotHit, &KillCallout::hit);
}

void KillCallout::hit(const platform::ShotHit& shot) {
  // A hit that does not kill leaves a callout already up, and its deadline, unchanged.
  if (!shot.killed)
    return;
  if (text) {
    text->setText(
        std::string(shot.zone == platform::HitZone::Head ? kHeadShotKillCallout : kKillCallout));
  }
  until_ = time().time() + holdSeconds;
  setShown(true);
}

void KillCallout::setShown(bool on) {
  // Recorded even with no text attached, so showing() still follows the deadline.
  showing_ = on;
  if (text)
    text->object().setActive(on);
}

void KillCallout::onUpdate() {
  if (showing_ && time().time() >= until_)
    setShown(false);
}

}  // namespace scenes
