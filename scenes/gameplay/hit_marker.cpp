/*
 * Shot-hit events choose the mark and set a deadline; the per-frame update clears the mark once
 * that passes.
 */
#include "scenes/gameplay/hit_marker.hpp"

#include "platform/combat/combat_events.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"

namespace scenes {

void HitMarker::onEnable() {
  connect(engine().system<platform::CombatEvents>().shotHit, &HitMarker::hit);
}

void HitMarker::hit(const platform::ShotHit& shot) {
  // Each hit restarts the hold: at the default 0.25 s, hits at 1.0 and 1.2 keep a mark up until
  // 1.45.
  until_ = time().time() + holdSeconds;
  show(shot.zone == platform::HitZone::Head ? Mark::Head : Mark::Body);
}

void HitMarker::show(Mark mark) {
  mark_ = mark;
  if (bodyMark)
    bodyMark->setActive(mark == Mark::Body);
  if (headMark)
    headMark->setActive(mark == Mark::Head);
}

void HitMarker::onUpdate() {
  if (mark_ != Mark::None && time().time() >= until_)
    show(Mark::None);
}

}  // namespace scenes
