/*
 * Runs a gun from trigger to reload. onUpdate reads the controls and calls fire or reload; fire
 * spends a round, bends and scatters the aim, and traces it with castShot, which the sight and
 * assist checks share. Damage reaches the target before the hit events are raised, so they can
 * tell whether it died. A reload is a routine that moves the rounds when its wait ends, and
 * reloading_ holds off shots and further reloads meanwhile. tellAmmo compares the count with the
 * last one told before it raises the signal.
 */
#include "platform/kit/weapon.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/audio/sound_source.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/billboard.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/hands.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {

// A shot that meets the shooter's own collider goes on from just past it, a few times at most
// (a capsule, a held gun, an arm).
constexpr int kOwnCollidersPassed = 4;
// Added to the distance of an own hit, so the next ray does not start on the surface just struck.
constexpr float kPastOwnCollider = 0.01f;

// A gun with no shooter must return false here: a wall without a Damageable also gives null, and
// the bare comparison would take it for the shooter's own and let shots through.
bool belongsTo(SceneObject& struck, const Damageable* body) {
  if (body == nullptr)
    return false;
  return findDamageable(struck) == body;
}

}  // namespace

const OperationTable& Weapon::operations() const {
  static const OperationTable table = [] {
    OperationTable t;
    t.add("reload", &Weapon::reload);
    return t;
  }();
  return table;
}

SceneObject& Weapon::aimObject() const {
  if (SceneObject* a = aim.get())
    return *a;
  return object();
}

Damageable* Weapon::shooter() const {
  return object().getComponentInParent<Damageable>();
}

bool Weapon::inHands() const {
  const Hands* hands = object().getComponentInParent<Hands>();
  return hands == nullptr || hands->holds(*this);
}

void Weapon::tellAmmo(bool always) {
  const AmmoCount now = ammo();
  if (!always && told_ == now)
    return;
  // Stored before the raise, so a listener that leads back here with the same count does not raise
  // it again.
  told_ = now;
  ammoChanged_.raise(now);
}

void Weapon::onEnable() {
  // Forced, because told_ may still match the count from the last time the gun was out.
  tellAmmo(true);
}

void Weapon::onDisable() {
  // Putting the gun away drops the reload routine with it; it starts over when held again.
  reloading_ = false;
}

void Weapon::onUpdate() {
  if (inHands() && time().deltaTime() > 0.0f) {
    Input& input = engine().system<Input>();
    if (input.pressed(InputButton::Reload))
      reload();
    if (input.held(InputButton::Fire) || (autoFire && enemyInSights() != nullptr))
      fire();
  }
  // Scenes and tests may set the count directly; the display hears of it all the same.
  tellAmmo();
}

void Weapon::reload() {
  if (reloading_ || currentAmmo >= maxAmmo || reserveAmmo <= 0 || !object().activeInHierarchy())
    return;
  reloading_ = true;
  reloadStartedAt_ = time().time();
  if (SoundSource* sound = reloadSound.get(); sound && sound->isActiveAndEnabled() && sound->clip())
    sound->playOneShot(sound->clip());
  startRoutine(Reloading());
}

float Weapon::reloadProgress() const {
  if (!reloading_)
    return 0.0f;
  // A reload time of zero or less, or NaN, reads as complete and never becomes a divisor.
  if (!(reloadTime > 0.0f))
    return 1.0f;
  const double share = (time().time() - reloadStartedAt_) / static_cast<double>(reloadTime);
  return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

Routine Weapon::Reloading() {
  co_await seconds(reloadTime);
  // Worked out after the wait, so it uses the counts as they are now. With 12 of 30 rounds and 10
  // in reserve, 18 are missing but 10 move, leaving 22 and 0.
  const int moved = std::clamp(maxAmmo - currentAmmo, 0, std::max(reserveAmmo, 0));
  currentAmmo += moved;
  reserveAmmo -= moved;
  reloading_ = false;
  tellAmmo();
}

void Weapon::setAmmunition(int rounds, int reserve) {
  // A reload under way ends: the gun holds what it is given now.
  reloading_ = false;
  // Without this the waiting routine would still wake and move rounds out of the new reserve.
  stopAllRoutines();
  currentAmmo = std::clamp(rounds, 0, std::max(maxAmmo, 0));
  reserveAmmo = std::max(reserve, 0);
  maxReserve = reserveAmmo;
  tellAmmo();
}

void Weapon::refillReserve() {
  // Taking the larger value keeps a reserve already above maxReserve from being cut.
  reserveAmmo = std::max(reserveAmmo, maxReserve);
  tellAmmo();
}

bool Weapon::fire() {
  if (reloading_ || time().time() < nextShotTime_)
    return false;
  if (currentAmmo <= 0) {
    reload();  // nothing happens with an empty reserve: the gun stays silent
    return false;
  }
  currentAmmo -= 1;
  ++shotsFired_;
  const float rate = fireRate > 0.0f ? fireRate : 1.0f;
  // At 8 shots a second the next is due 0.125 seconds from now. Counting from now rather than from
  // the last due time means a slow frame is not made up for with extra shots.
  nextShotTime_ = time().time() + 1.0 / rate;

  SceneObject& from = aimObject();
  const Vec3 origin = from.position();
  Vec3 direction = from.forward();
  if (aimAssist > 0.0f)
    direction = assistedDirection(origin, direction);
  // Spread comes after the assist, so a shot bent toward an enemy still scatters.
  direction = spreadDirection(direction);

  if (Billboard* flash = muzzleFlash.get())
    flash->flash(flashSeconds);
  if (SoundSource* sound = shotSound.get(); sound && sound->isActiveAndEnabled() && sound->clip())
    sound->playOneShot(sound->clip());

  CombatEvents& events = engine().system<CombatEvents>();
  Damageable* own = shooter();
  if (const auto hit = castShot(origin, direction)) {
    HitZone zone = HitZone::Body;
    SceneObject* struck = hit->object.get();
    Damageable* target = struck ? findDamageable(*struck, &zone) : nullptr;
    // A dead body still stops the ray, but takes no damage and raises no hit event.
    if (target != nullptr && target != own && target->alive()) {
      const bool head = zone == HitZone::Head || struck->compareTag(kFleshTag);
      DamageInfo info;
      info.amount = head ? damage * headShotFactor : damage;
      info.attackerPosition = origin;
      info.zone = head ? HitZone::Head : zone;
      if (own != nullptr)
        info.attacker = Ref<SceneObject>(own->object());
      Ref<SceneObject> targetObject(target->object());
      target->takeDamage(info);
      if (head)
        events.headShot.raise(targetObject);
      events.shotHit.raise(ShotHit{targetObject, info.zone, !target->alive(), hit->point});
    }
  }
  // Raised for misses too, since the noise does not depend on what was struck.
  events.shotFired.raise(origin, hearingRadius);
  if (currentAmmo == 0)
    reload();
  tellAmmo();
  return true;
}

std::optional<RaycastHit> Weapon::castShot(Vec3 origin, Vec3 direction) {
  PhysicsWorld& world = engine().system<PhysicsWorld>();
  RaycastFilter filter;
  filter.layerMask = hitMask;
  const Damageable* own = shooter();
  float travelled = 0.0f;
  // One first ray and up to four more; if all five meet the shooter's own colliders, the shot
  // counts as a miss.
  for (int pass = 0; pass <= kOwnCollidersPassed; ++pass) {
    auto hit = world.raycast(origin + direction * travelled, direction, range - travelled, filter);
    if (!hit)
      return std::nullopt;
    SceneObject* struck = hit->object.get();
    if (struck == nullptr || !belongsTo(*struck, own))
      return hit;
    // Each distance is measured from the moved start, so they add up: own hits at 0.3 and then 0.2
    // further on bring this to 0.31 and then 0.52.
    travelled += hit->distance + kPastOwnCollider;
    if (travelled >= range)
      return std::nullopt;
  }
  return std::nullopt;
}

Damageable* Weapon::enemyInSights() {
  SceneObject& from = aimObject();
  // Uses the bare aim, without assist or spread, so the shot that follows may still go elsewhere.
  const auto hit = castShot(from.position(), from.forward());
  if (!hit || !hit->object)
    return nullptr;
  Damageable* target = findDamageable(*hit->object);
  if (target == nullptr || target == shooter() || !target->alive())
    return nullptr;
  return target;
}

Vec3 Weapon::assistedDirection(Vec3 origin, Vec3 direction) {
  const Damageable* own = shooter();
  // Angles are compared by cosine, which grows as the angle shrinks: a limit of 10 degrees asks
  // for about 0.985 or more. The cap at 89 keeps the limit above zero, so nothing behind the aim
  // qualifies.
  const float limit = std::cos(glm::radians(std::min(aimAssist, 89.0f)));
  Vec3 best = direction;
  float bestCos = limit;
  for (Damageable* candidate : engine().findComponents<Damageable>()) {
    if (candidate == own || !candidate->alive())
      continue;
    const Vec3 toTarget = candidate->object().position() - origin;
    const float distance = glm::length(toTarget);
    if (distance <= 0.0f || distance > range)
      continue;
    const Vec3 unit = toTarget / distance;
    const float c = glm::dot(unit, direction);
    // bestCos rises with each accepted enemy, so the one closest to the aim line wins, and those
    // further off it are dropped before the costlier ray.
    if (c < bestCos)
      continue;
    // Only an enemy the shot can reach: the first thing on the way must be part of it.
    const auto hit = castShot(origin, unit);
    if (!hit || !hit->object || findDamageable(*hit->object) != candidate)
      continue;
    bestCos = c;
    best = unit;
  }
  return best;
}

Vec3 Weapon::spreadDirection(Vec3 direction) {
  if (!(spread > 0.0f))
    return direction;
  // Yaw and pitch are drawn separately, so shots fill a square: with a spread of 1 its corners lie
  // about 1.4 degrees off the aim.
  const float yaw = glm::radians(random().range(-spread, spread));
  const float pitch = glm::radians(random().range(-spread, spread));
  // Near the vertical the cross product with kVecUp shrinks toward zero and has no usable
  // direction to normalize, so a fixed side axis takes over.
  const Vec3 side =
      std::abs(direction.y) < 0.99f ? glm::normalize(glm::cross(kVecUp, direction)) : kVecRight;
  const Vec3 up = glm::cross(direction, side);
  return glm::normalize(direction + side * std::tan(yaw) + up * std::tan(pitch));
}

}  // namespace platform
