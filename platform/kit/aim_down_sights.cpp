#include "platform/kit/aim_down_sights.hpp"

#include <algorithm>

#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/weapon.hpp"

namespace platform {

namespace {
// The scope shows once the zoom has come this share of the way in.
constexpr float kScopeShare = 0.8f;
}  // namespace

Weapon* AimDownSights::heldGun() const {
  const auto* body = object().getComponent<PlayerBody>();
  SceneObject* view = body ? body->view.get() : nullptr;
  const Hands* hands = view ? view->getComponentInChildren<Hands>() : nullptr;
  Weapon* gun = hands ? hands->current() : nullptr;
  return gun && gun->object().activeInHierarchy() ? gun : nullptr;
}

bool AimDownSights::scoped() const {
  return aiming_ && scopeGun_ && target_ > 1.0f && zoom_ >= 1.0f + (target_ - 1.0f) * kScopeShare;
}

void AimDownSights::onUpdate() {
  auto* body = object().getComponent<PlayerBody>();
  const float dt = time().deltaTime();
  if (body == nullptr || !(dt > 0.0f))
    return;  // a frozen game keeps its view as it stands
  const auto* health = object().getComponentInParent<Damageable>();
  const bool inControl = health == nullptr || health->alive();
  const Weapon* gun = heldGun();
  aiming_ = inControl && gun != nullptr && engine().system<Input>().held(InputButton::Aim);
  scopeGun_ = gun != nullptr && gun->scope;
  target_ = aiming_ ? std::max(gun->aimZoom, 1.0f) : 1.0f;
  // Eased at a steady pace over the held gun's whole zoom, in and out alike: the sniper's long
  // zoom takes the same time as a rifle's short one.
  const float full = gun != nullptr ? std::max(gun->aimZoom, 1.0f) : zoom_;
  const float span = std::max(std::max(full, zoom_) - 1.0f, 0.01f);
  const float step = easeSeconds > 0.0f ? span * dt / easeSeconds : span;
  zoom_ = zoom_ < target_ ? std::min(zoom_ + step, target_) : std::max(zoom_ - step, target_);
  body->lookScale = 1.0f / zoom_;
  if (SceneObject* view = body->view.get()) {
    if (auto* camera = view->getComponent<Camera>())
      camera->setZoom(zoom_);
  }
}

}  // namespace platform
