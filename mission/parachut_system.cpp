/*
 * Carries a falling player to the ground and into the mission. Trigger zones act on the way down;
 * the first collision runs touchDown() and starts a one-second routine that ends in handOver(),
 * while landNow() reaches the same end at once. The flags landed_ and handedOver_ are set on the
 * way and keep a later contact or a second landNow() from repeating those steps.
 */
#include "mission/parachut_system.hpp"

#include "cinematics/fader.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/control_group.hpp"

namespace game {

namespace {
constexpr float kZoneFadeSeconds = 4.0f;
constexpr double kHandOverSeconds = 1.0;
}  // namespace

const platform::OperationTable& Parachut_system::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("Openparachute", &Parachut_system::Openparachute);
    return t;
  }();
  return table;
}

void Parachut_system::Openparachute() {
  if (player)
    player->setDrag(static_cast<float>(DragSpeed));
  else
    log().error("Parachut_system.player is not set; the fall is not slowed");
  if (Anm)
    Anm->setBool(kJumpParameter, false);
  if (parachute)
    parachute->setActive(true);
  else
    log().error("Parachut_system.parachute is not set; no parachute is shown");
}

void Parachut_system::onTriggerEnter(const platform::Contact& other) {
  if (other.tag == kParachuteZoneTag) {
    Openparachute();
    if (button)
      button->destroy();
  }
  if (other.tag == kFadeZoneTag) {
    if (Fader* fade = fader ? fader->getComponent<Fader>() : nullptr)
      fade->FadeMe(kZoneFadeSeconds);
    else
      log().error("Parachut_system.fader carries no Fader; the screen was not faded");
    if (FenceEnvironment)
      FenceEnvironment->setActive(true);
  }
}

void Parachut_system::onCollisionEnter(const platform::Contact&) {
  // Only the first touch lands; a bounce or a second contact changes nothing.
  if (landed_)
    return;
  touchDown();
  startRoutine(delayInGameStrat());
}

void Parachut_system::touchDown() {
  // Set before anything else, so a later contact returns early and landNow() does not land the
  // body again.
  landed_ = true;
  if (player) {
    player->setDrag(0.0f);
    // A kinematic body is no longer moved by gravity or forces, so it rests where it touched down.
    player->setKinematic(true);
  }
  if (parachute)
    parachute->destroy();
  if (button)
    button->destroy();
}

void Parachut_system::landNow() {
  if (handedOver_)
    return;
  if (FenceEnvironment)
    FenceEnvironment->setActive(true);
  // In the second after a touch-down the parachute and button are already dealt with, so only the
  // waiting hand-over is left.
  if (!landed_)
    touchDown();
  // The second's wait of a touch-down under way is over too.
  stopAllRoutines();
  handOver();
}

platform::Routine Parachut_system::delayInGameStrat() {
  co_await platform::seconds(kHandOverSeconds);
  handOver();
}

void Parachut_system::handOver() {
  // From here landNow() returns at once, even if the display or the spawning object turns out to
  // be unset.
  handedOver_ = true;
  if (auto* hud = CanvasPlayer ? CanvasPlayer->getComponent<platform::ControlGroup>() : nullptr)
    hud->setAlpha(1.0f);
  else
    log().error("Parachut_system.CanvasPlayer has no control group; the display stays hidden");
  if (SpawnPointScriptObj)
    SpawnPointScriptObj->setActive(true);
  // The spawning object and the helicopter are handed over before the body goes: deactivating
  // the body's own object ends the routine that called this.
  if (Heli)
    Heli->setActive(false);
  object().setActive(false);
}

}  // namespace game
