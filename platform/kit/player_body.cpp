#include "platform/kit/player_body.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/audio/sound_source.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/character_mover.hpp"

namespace platform {

namespace {

// On the ground the body keeps pressing down a little, so it follows slopes and steps down
// instead of floating off them for a frame and counting as airborne.
constexpr float kGroundPress = 2.0f;

}  // namespace

void PlayerBody::setLook(float yawDegrees, float pitchDegrees) {
  yaw_ = wrapDegrees(yawDegrees);
  pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
  applyLook();
}

void PlayerBody::applyLook() {
  object().setRotation(quatFromEuler(Vec3(0.0f, yaw_, 0.0f)));
  // A positive turn about x tips the forward axis down, so looking up is a negative one.
  if (SceneObject* v = view.get())
    v->setLocalRotation(quatFromEuler(Vec3(-pitch_, 0.0f, 0.0f)));
}

bool PlayerBody::grounded() const {
  const auto* m = object().getComponent<CharacterMover>();
  return m != nullptr && m->isGrounded();
}

CharacterMover* PlayerBody::mover() {
  auto* m = object().getComponent<CharacterMover>();
  if (m == nullptr && !reportedNoMover_) {
    reportedNoMover_ = true;
    log().error("Player body '" + object().name() + "' has no character mover; it cannot move");
  }
  return m;
}

bool PlayerBody::controllable() const {
  const auto* health = object().getComponentInParent<Damageable>();
  return health == nullptr || health->alive();
}

void PlayerBody::onStart() {
  yaw_ = object().eulerAngles().y;
  strideLeft_ = strideLength;
  applyLook();
}

void PlayerBody::onUpdate() {
  const float dt = time().deltaTime();
  CharacterMover* m = mover();
  if (m == nullptr || !(dt > 0.0f))
    return;

  // Game code may have placed and turned the body since the last frame (a start point, a
  // cutscene): its facing is the object's, not a copy kept here.
  yaw_ = object().eulerAngles().y;
  Input& input = engine().system<Input>();
  const bool control = controllable();
  Vec3 walk{0.0f};
  if (control) {
    // The player's aim sensitivity is the input state's, set from the settings.
    const Vec2 look = input.aimedLook() * lookScale;
    yaw_ = wrapDegrees(yaw_ + look.x);
    pitch_ = std::clamp(pitch_ + look.y, minPitch, maxPitch);
    applyLook();

    const Vec2 stick = input.move();
    const Quat facing = quatFromEuler(Vec3(0.0f, yaw_, 0.0f));
    walk = (facing * kVecRight * stick.x + facing * kVecForward * stick.y) * walkSpeed;
    if (m->isGrounded() && input.pressed(InputButton::Jump))
      verticalSpeed_ = jumpSpeed;
  }

  verticalSpeed_ -= gravity * dt;
  const Vec3 before = object().position();
  m->move((walk + kVecUp * verticalSpeed_) * dt);
  const Vec3 after = object().position();

  const bool onGround = m->isGrounded();
  if (onGround && verticalSpeed_ < 0.0f)
    verticalSpeed_ = -kGroundPress;
  // Bumping the head on a ceiling ends the rise.
  if (!onGround && verticalSpeed_ > 0.0f && after.y - before.y < verticalSpeed_ * dt * 0.5f)
    verticalSpeed_ = 0.0f;

  if (onGround && !wasGrounded_) {
    step();
    strideLeft_ = strideLength;
  } else if (onGround) {
    strideLeft_ -= glm::length(Vec2(after.x - before.x, after.z - before.z));
    if (strideLeft_ <= 0.0f) {
      step();
      strideLeft_ += std::max(strideLength, 0.1f);
    }
  }
  wasGrounded_ = onGround;
}

void PlayerBody::step() {
  ++footstepsPlayed_;
  if (SoundSource* sound = footsteps.get(); sound && sound->isActiveAndEnabled() && sound->clip())
    sound->playOneShot(sound->clip());
}

}  // namespace platform
