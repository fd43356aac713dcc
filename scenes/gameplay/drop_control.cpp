#include "scenes/gameplay/drop_control.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "mission/parachut_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/text.hpp"

namespace scenes {

namespace {

using platform::Vec2;
using platform::Vec3;

// How quickly the dive camera moves to its framing (a share of the way a second).
constexpr float kCameraEase = 2.5f;

}  // namespace

Vec2 withinReach(Vec2 at, Vec2 centre, float reach) {
  const Vec2 off = at - centre;
  const float d = glm::length(off);
  if (!(d > reach) || !(d > 0.0f))
    return at;
  return centre + off * (reach / d);
}

bool DropControl::steering() const {
  return canopy && canopy->activeInHierarchy() && !(chute && chute->landed());
}

const DropFraming& DropControl::framing() const {
  if (!steering())
    return freeFall;
  return openedAt_ >= 0.0 && time().time() - openedAt_ >= canopySeconds ? steeringDown
                                                                        : underCanopy;
}

void DropControl::onStart() {
  // Straight above the start point, so a drop nobody steers lands where the mission starts.
  if (const platform::SceneObject* player = groundPlayer.get()) {
    const Vec3 at = object().position();
    const Vec3 start = player->position();
    object().setPosition(Vec3(start.x, at.y, start.z));
    object().setEulerAngles(Vec3(0.0f, player->eulerAngles().y, 0.0f));
  }
  if (platform::SceneObject* eye = camera.get()) {
    eye->setLocalPosition(freeFall.position);
    eye->setLocalEulerAngles(freeFall.eulerDegrees);
  }
  if (altitude)
    altitude->object().setActive(true);
  if (landingMark)
    landingMark->setActive(true);
  showAltitude();
  placeMark();
}

void DropControl::onDisable() {
  // The body is put away at the hand-over (or a skip): its height has nothing more to say.
  if (altitude)
    altitude->object().setActive(false);
  if (landingMark)
    landingMark->setActive(false);
}

void DropControl::onUpdate() {
  // A look turns the body, and with it the camera and what "forward" means. The look is a
  // frame's, so it is read once a frame, not once a physics step.
  if (!steering())
    return;
  const float turn = engine().system<platform::Input>().aimedLook().x;
  if (turn != 0.0f)
    object().setEulerAngles(Vec3(0.0f, object().eulerAngles().y + turn, 0.0f));
}

void DropControl::onPhysicsStep() {
  platform::RigidBody* rb = body.get();
  if (rb == nullptr || rb->isKinematic())
    return;
  if (steering()) {
    const Vec2 stick = engine().system<platform::Input>().move();
    const Vec3 wanted = (object().right() * stick.x + object().forward() * stick.y) * steerSpeed;
    const auto dt = static_cast<float>(platform::GameTime::kPhysicsStep);
    drift_ += (Vec2(wanted.x, wanted.z) - drift_) * std::min(1.0f, steerResponse * dt);
    // The body's air drag slows whatever it carries; the drift is the canopy's own, so it is
    // handed over with what the drag is about to take off it.
    const Vec2 carried = drift_ * (1.0f + rb->drag() * dt);
    const Vec3 v = rb->velocity();
    rb->setVelocity(Vec3(carried.x, v.y, carried.y));
  }
  keepInReach();
}

void DropControl::keepInReach() {
  const Vec3 at = object().position();
  const Vec2 flat(at.x, at.z);
  const Vec2 kept = withinReach(flat, centre, reach);
  if (kept == flat)
    return;
  object().setPosition(Vec3(kept.x, at.y, kept.y));
  // What carried it out goes: the drift along the rim stays.
  const Vec2 out = glm::normalize(flat - centre);
  const auto alongTheRim = [out](Vec2 v) {
    const float outward = glm::dot(v, out);
    return outward > 0.0f ? v - out * outward : v;
  };
  drift_ = alongTheRim(drift_);
  if (platform::RigidBody* rb = body.get()) {
    const Vec3 v = rb->velocity();
    const Vec2 along = alongTheRim(Vec2(v.x, v.z));
    rb->setVelocity(Vec3(along.x, v.y, along.y));
  }
}

void DropControl::onLateUpdate() {
  if (steering() && openedAt_ < 0.0)
    openedAt_ = time().time();
  if (platform::SceneObject* eye = camera.get()) {
    const DropFraming& to = framing();
    const float share = std::min(1.0f, kCameraEase * time().deltaTime());
    eye->setLocalPosition(eye->localPosition() + (to.position - eye->localPosition()) * share);
    eye->setLocalRotation(
        glm::slerp(eye->localRotation(), platform::quatFromEuler(to.eulerDegrees), share));
  }
  showAltitude();
  placeMark();
}

void DropControl::placeMark() {
  platform::SceneObject* mark = landingMark.get();
  if (mark == nullptr)
    return;
  if (chute && chute->landed()) {
    mark->setActive(false);
    return;
  }
  const Vec3 at = object().position();
  mark->setPosition(Vec3(at.x, groundHeight + 0.03f, at.z));
}

void DropControl::showAltitude() {
  platform::Text* text = altitude.get();
  if (text == nullptr)
    return;
  if (chute && chute->landed()) {
    text->object().setActive(false);
    return;
  }
  const int metres =
      std::max(0, static_cast<int>(std::lround(object().position().y - groundHeight)));
  if (metres == shownMetres_)
    return;
  shownMetres_ = metres;
  text->setText("ALTITUDE " + std::to_string(metres) + " m");
}

}  // namespace scenes
