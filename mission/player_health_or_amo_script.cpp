#include "mission/player_health_or_amo_script.hpp"

#include "mission/tags.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"

namespace game {

namespace {
constexpr float kHealAmount = 20.0f;
constexpr double kRemovalSeconds = 0.5;
}  // namespace

void PlayerHealthOrAmoScript::onTriggerEnter(const platform::Contact& other) {
  platform::SceneObject* entering = other.object.get();
  if (used_ || other.tag != kPlayerTag || entering == nullptr)
    return;
  used_ = true;

  // The sound may sit on a child, so that the settings' sound switch, which deactivates whatever
  // carries a sound, mutes it without taking the pickup away; muted, it stays silent.
  if (auto* sound = object().getComponentInChildren<platform::SoundSource>(true)) {
    if (sound->isActiveAndEnabled())
      sound->play();
  } else {
    log().error("Health pickup '" + object().name() + "' has no sound to play");
  }

  auto* health = entering->getComponentInParent<platform::PlayerHealth>();
  if (health == nullptr)
    log().error("Health pickup '" + object().name() + "': the player has no health to heal");
  else if (health->health() < health->maxHealth())
    health->heal(kHealAmount, false);

  // The player's gun, wherever the hands sit in the player's body.
  platform::SceneObject& player = health ? health->object() : *entering;
  auto* hands = player.getComponentInChildren<platform::Hands>();
  if (platform::Weapon* gun = hands ? hands->current() : nullptr)
    gun->refillReserve();

  startRoutine(DelayDestroyObj());
}

platform::Routine PlayerHealthOrAmoScript::DelayDestroyObj() {
  co_await platform::seconds(kRemovalSeconds);
  // Destroying only this child would leave the rest of the pickup in the scene; without a parent,
  // this object is the whole pickup.
  if (platform::SceneObject* pickup = object().parent())
    pickup->destroy();
  else
    object().destroy();
}

}  // namespace game
