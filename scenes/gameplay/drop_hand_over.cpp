/*
 * Takes the ground player off the field at the start and puts it back at most once, through
 * whichever comes first: the chute's reported hand-over or a skip.
 */
#include "scenes/gameplay/drop_hand_over.hpp"

#include "mission/parachut_system.hpp"
#include "platform/engine/scene_object.hpp"

namespace scenes {

void DropHandOver::onStart() {
  if (groundPlayer)
    groundPlayer->setActive(false);
}

void DropHandOver::onLateUpdate() {
  if (handedOver_ || !chute || !chute->handedOver())
    return;
  // Where the body came down, after its drift.
  if (platform::SceneObject* player = groundPlayer.get()) {
    // Only the heading is taken from the body, so the player stands upright however the body is
    // pitched or rolled.
    const platform::SceneObject& body = chute->object();
    player->setPosition(body.position() + platform::Vec3(0.0f, standHeight, 0.0f));
    player->setEulerAngles(platform::Vec3(0.0f, body.eulerAngles().y, 0.0f));
  }
  show();
}

void DropHandOver::handOverAtStart() {
  if (!handedOver_)
    show();
}

void DropHandOver::show() {
  handedOver_ = true;
  if (groundPlayer)
    groundPlayer->setActive(true);
}

}  // namespace scenes
