/*
 * Runs one enemy as a state machine advanced on each physics step: look() refreshes what it sees
 * at intervals, then think() acts on the current state by steering the NavAgent and, in attack(),
 * shooting. Shots heard and hits taken arrive through hearShot() and takeDamage(), which may
 * change the state between steps. The parts share seesPlayer_, the remembered place lastKnown_ and
 * the clock now_, against which the timers are measured. State changes go through enter(), except
 * death, which die() sets itself and nothing leaves.
 */
#include "platform/ai/enemy.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/ai/ai_targets.hpp"
#include "platform/ai/enemy_figure.hpp"
#include "platform/ai/nav_agent.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/navigation.hpp"
#include "platform/ai/squad.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/figure_pose.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {

// Rays pass through the enemies themselves (their own head included) at most this many times.
constexpr int kSeeThroughEnemies = 4;
// How far from its eyes an enemy's sight ray starts.
constexpr float kClearOfHead = 0.3f;
// Squad mates hear of a sighting at most this often.
constexpr double kShareInterval = 0.5;
// How long the player may be out of sight before an attacker goes after it.
constexpr double kLoseSightGrace = 0.6;
// Spots searched around the last sighting.
constexpr float kSearchRadius = 5.0f;
// Cover is a spot this high off the ground that the player cannot see.
constexpr float kCoverHeight = 1.0f;

bool partOf(const SceneObject* o, const SceneObject* whole) {
  return o && whole && (o == whole || o->isChildOf(*whole));
}

// Whether anything solid stands between `from` and `to`, or before `target` when the ray meets
// it first. The enemies (the looker's own head included) and `seeThrough` never block: soldiers
// see past each other, and the player does not hide behind itself.
bool blockedBetween(PhysicsWorld& physics, Vec3 from, Vec3 to, const SceneObject* target,
                    const SceneObject* seeThrough = nullptr) {
  Vec3 origin = from;
  const Vec3 dir = to - from;
  float remaining = glm::length(dir);
  if (remaining <= 1e-4f)
    return false;
  const Vec3 unit = dir / remaining;
  // At most five casts: each hit on an enemy or on seeThrough restarts the ray 0.02 beyond it. A
  // hit at distance 3 on a ray of length 10 leaves 6.98 to test.
  for (int i = 0; i <= kSeeThroughEnemies; ++i) {
    const auto hit = physics.raycast(origin, unit, remaining);
    if (!hit)
      return false;
    const SceneObject* o = hit->object.get();
    if (partOf(o, target))
      return false;
    // A hit without an object counts as solid.
    if (!o || (!partOf(o, seeThrough) && o->getComponentInParent<Enemy>() == nullptr))
      return true;
    constexpr float kPast = 0.02f;
    origin = hit->point + unit * kPast;
    remaining -= hit->distance + kPast;
    if (remaining <= 0.0f)
      return false;
  }
  // All five casts met something to see past; the way then counts as blocked.
  return true;
}

Vec3 flat(Vec3 v) {
  return Vec3(v.x, 0.0f, v.z);
}

float flatDistance(Vec3 a, Vec3 b) {
  return glm::length(flat(a - b));
}

}  // namespace

const char* toString(EnemyState s) {
  switch (s) {
    case EnemyState::Patrol:
      return "Patrol";
    case EnemyState::Investigate:
      return "Investigate";
    case EnemyState::Chase:
      return "Chase";
    case EnemyState::Attack:
      return "Attack";
    case EnemyState::Cover:
      return "Cover";
    case EnemyState::Search:
      return "Search";
    case EnemyState::Dead:
      return "Dead";
  }
  return "?";
}

NavAgent* Enemy::agent() const {
  return object().getComponent<NavAgent>();
}

void Enemy::onCreate() {
  // At least 1, so a kind with no maximum health still starts alive.
  health_ = std::max(kind.maxHealth, 1.0f);
  if (SceneObject* b = body.get())
    b->setActive(false);
  // Spread the enemies' looks over the interval, the same way for the same seed.
  nextLook_ = random().value() * std::max(kind.perceptionInterval, 0.02f);
}

void Enemy::onEnable() {
  connect(engine().system<CombatEvents>().shotFired, &Enemy::hearShot);
  showState();
}

void Enemy::showState() {
  if (auto* pose = object().getComponent<FigurePose>())
    pose->setActivity(figureActivityOf(state_));
}

void Enemy::hearShot(const Vec3& where, const float& radius) {
  if (state_ == EnemyState::Dead)
    return;
  // Hearing scales the shot's own radius: a radius of 40 with hearing 0.5 is heard up to 20 away.
  const float reach = radius * kind.hearing;
  if (glm::distance(where, object().position()) > reach)
    return;
  // An enemy already fighting keeps its state; the sound only corrects where it believes the
  // player is, and only while it cannot see the player.
  if (state_ == EnemyState::Chase || state_ == EnemyState::Attack || state_ == EnemyState::Cover) {
    if (!seesPlayer_)
      lastKnown_ = where;
    return;
  }
  investigate(where);
  // A noise is passed on with false, a sighting in shareSighting() with true.
  if (auto* f = object().getComponent<SquadFollower>())
    f->alertSquad(where, false);
  if (auto* c = object().getComponent<SquadCaptain>())
    c->alertSquad(where, false);
}

void Enemy::investigate(Vec3 where) {
  // A fight outranks a noise. When already investigating, the enemy turns to the newer noise, but
  // enter() changes nothing, so the time limit in think() still runs from the first one.
  if (state_ == EnemyState::Dead || state_ == EnemyState::Chase || state_ == EnemyState::Attack ||
      state_ == EnemyState::Cover)
    return;
  noise_ = where;
  faceTowards(where);
  // Turned toward the noise, it looks at once.
  nextLook_ = now_;
  enter(EnemyState::Investigate);
}

void Enemy::engage(Vec3 playerPosition) {
  if (state_ == EnemyState::Dead)
    return;
  if (!seesPlayer_)
    lastKnown_ = playerPosition;
  // Counts as a sighting for the timers, so chase() does not give up at once on an old
  // lastSeenAt_.
  lastSeenAt_ = std::max(lastSeenAt_, now_);
  if (state_ == EnemyState::Patrol || state_ == EnemyState::Investigate ||
      state_ == EnemyState::Search) {
    faceTowards(playerPosition);
    nextLook_ = now_;
    enter(EnemyState::Chase);
  }
}

void Enemy::shareSighting() {
  if (now_ - lastSharedAt_ < kShareInterval)
    return;
  lastSharedAt_ = now_;
  if (auto* f = object().getComponent<SquadFollower>())
    f->alertSquad(lastKnown_, true);
  if (auto* c = object().getComponent<SquadCaptain>())
    c->alertSquad(lastKnown_, true);
}

void Enemy::enter(EnemyState s) {
  // Entering the current state again must not restart stateSince_, from which the time limits are
  // counted.
  if (s == state_)
    return;
  state_ = s;
  stateSince_ = now_;
  inCover_ = false;
  // attack() takes turning away from the agent in order to aim; every change of state gives it
  // back.
  if (NavAgent* a = agent())
    a->updateRotation = true;
  showState();
}

void Enemy::faceTowards(Vec3 point) {
  const Vec3 d = flat(point - object().position());
  // A point straight above or below gives no direction, so the enemy keeps its heading.
  if (glm::dot(d, d) < 1e-6f)
    return;
  // Yaw is measured from +z towards +x: an offset of (1, 0, 0) gives 90 degrees, (0, 0, 1) gives
  // 0.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  object().setRotation(quatFromEuler(Vec3(0.0f, yaw, 0.0f)));
}

void Enemy::takeDamage(const DamageInfo& hit) {
  // Written as a negated comparison so that a NaN amount is refused along with zero and negative
  // ones.
  if (state_ == EnemyState::Dead || !(hit.amount > 0.0f))
    return;
  const float amount = hit.zone == HitZone::Head ? hit.amount * kind.headMultiplier : hit.amount;
  health_ = std::max(0.0f, health_ - amount);
  if (health_ <= 0.0f) {
    die(hit);
    return;
  }
  // Hurt: it knows where that came from.
  if (!seesPlayer_)
    lastKnown_ = hit.attackerPosition;
  engage(hit.attackerPosition);
  // Puts the last alert far in the past, so the half-second limit in shareSighting() cannot hold
  // this one back.
  lastSharedAt_ = -1e9;
  shareSighting();
}

void Enemy::die(const DamageInfo&) {
  // Final: hearing, damage, alerts and the physics step all return early on this state.
  state_ = EnemyState::Dead;
  stateSince_ = now_;
  seesPlayer_ = false;
  showState();
  SceneObject& self = object();
  SceneObject* corpse = body.get();
  if (NavAgent* a = agent())
    a->setEnabled(false);
  // Shots pass through the fallen; the body keeps its own colliders.
  std::vector<SceneObject*> open{&self};
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    // Skipped before its children are queued, which leaves out everything beneath the corpse as
    // well.
    if (corpse && (o == corpse || o->isChildOf(*corpse)))
      continue;
    for (Collider* c : o->getComponents<Collider>())
      c->setEnabled(false);
    open.insert(open.end(), o->children().begin(), o->children().end());
  }
  if (corpse)
    corpse->setActive(true);
  // Raised last, so listeners find the enemy already dead, its colliders off and its corpse shown.
  engine().system<CombatEvents>().enemyDied.raise(Ref<SceneObject>(self));
}

void Enemy::onPhysicsStep() {
  now_ += GameTime::kPhysicsStep;
  if (state_ == EnemyState::Dead)
    return;
  // Looking comes before thinking, so a new sighting is acted on in the same step. Between looks
  // seesPlayer_ keeps its last answer.
  if (now_ >= nextLook_) {
    look();
    nextLook_ = now_ + std::max(kind.perceptionInterval, 0.02f);
  }
  think();
}

void Enemy::look() {
  // The old answer is kept to tell a new sighting from a continued one; the flag is cleared first,
  // so every early return below means not seen.
  const bool saw = seesPlayer_;
  seesPlayer_ = false;
  AiTargets& targets = engine().system<AiTargets>();
  SceneObject* player = targets.player();
  if (!player)
    return;
  if (Damageable* pb = targets.playerBody(); pb && !pb->alive())
    return;
  const Vec3 eye = object().position() + Vec3(0.0f, kind.eyeHeight, 0.0f);
  const Vec3 target = targets.aimPoint();
  const Vec3 to = target - eye;
  const float dist = glm::length(to);
  if (dist > kind.sightRange)
    return;
  // Inside awarenessRadius the view angle is not checked, so a player close behind is noticed too,
  // given a clear line of sight.
  if (dist > kind.awarenessRadius) {
    const Vec3 ahead = flat(object().forward());
    const Vec3 toward = flat(to);
    const float al = glm::length(ahead), tl = glm::length(toward);
    if (al > 0.0f && tl > 0.0f) {
      // viewAngle is the whole cone: 120 degrees gives a half angle of 60 and a cosine of 0.5, and
      // a smaller cosine lies outside. Both directions are flattened, so height does not count.
      const float cosHalf = std::cos(glm::radians(std::clamp(kind.viewAngle, 0.0f, 360.0f) * 0.5f));
      if (glm::dot(ahead, toward) / (al * tl) < cosHalf)
        return;
    }
  }
  if (!lineOfSight(eye, target, *player))
    return;
  seesPlayer_ = true;
  // The object's position rather than the aim point, because this is also where chase() walks to.
  lastKnown_ = player->position();
  lastSeenAt_ = now_;
  // The reaction time in attack() runs from here, so it starts again only after sight was lost and
  // regained.
  if (!saw)
    firstSeenAt_ = now_;
}

bool Enemy::lineOfSight(Vec3 from, Vec3 to, const SceneObject& target) const {
  // The ray starts clear of the looker's own head, which would otherwise cost a second ray.
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // A start 0.3 along the line is used only beyond a length of 0.6; for a closer target the ray
  // begins at the eyes.
  const Vec3 start = len > kClearOfHead * 2.0f ? from + d * (kClearOfHead / len) : from;
  return !blockedBetween(engine().system<PhysicsWorld>(), start, to, &target);
}

void Enemy::think() {
  NavAgent* a = agent();
  if (!a)
    return;
  AiTargets& targets = engine().system<AiTargets>();
  const Damageable* pb = targets.playerBody();
  // A player that cannot take damage has no body here and counts as standing.
  const bool playerDown = !targets.player() || (pb && !pb->alive());
  if (seesPlayer_)
    shareSighting();
  if (playerDown && state_ != EnemyState::Patrol) {
    a->stop();
    enter(EnemyState::Patrol);
    return;
  }
  switch (state_) {
    case EnemyState::Patrol:
    case EnemyState::Investigate:
    case EnemyState::Search:
      if (seesPlayer_) {
        enter(EnemyState::Chase);
        chase(*a);
      } else if (state_ == EnemyState::Patrol) {
        patrol(*a);
      } else if (state_ == EnemyState::Investigate) {
        a->setSpeed(kind.walkSpeed);
        a->setDestination(noise_);
        // The 20 second limit ends the walk to a noise that cannot be reached; the search then
        // goes on around that noise.
        if (a->arrived(1.0f) || now_ - stateSince_ > 20.0) {
          lastKnown_ = noise_;
          enter(EnemyState::Search);
        }
      } else {
        search(*a);
      }
      break;
    case EnemyState::Chase:
      chase(*a);
      break;
    case EnemyState::Attack:
      attack(*a);
      break;
    case EnemyState::Cover:
      takeCover(*a);
      break;
    case EnemyState::Dead:
      break;
  }
}

void Enemy::patrol(NavAgent& a) {
  a.setSpeed(kind.walkSpeed);
  if (const auto* f = object().getComponent<SquadFollower>()) {
    Vec3 slot;
    // Without a formation spot the follower falls through to its own patrol points.
    if (f->formationSpot(slot)) {
      // Hurry when left behind, so a walking captain can be caught up with.
      const float behind = flatDistance(slot, object().position());
      a.setSpeed(behind > 3.0f ? kind.runSpeed : kind.walkSpeed * 1.25f);
      if (behind > 0.3f)
        a.setDestination(slot);
      else
        a.stop();
      return;
    }
  }
  if (patrolPoints.empty()) {
    a.stop();
    return;
  }
  // Keeps the index valid if the list has become shorter since the last step.
  patrolIndex_ %= patrolPoints.size();
  a.setDestination(patrolPoints[patrolIndex_]);
  if (!a.arrived(0.6f)) {
    // Pushed forward on every step of the walk, so the wait really begins on arrival.
    waitUntil_ = now_ + kind.patrolWait;
    return;
  }
  if (now_ >= waitUntil_) {
    patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
    waitUntil_ = now_ + kind.patrolWait;
  }
}

void Enemy::chase(NavAgent& a) {
  const Vec3 here = object().position();
  // This distance includes height and is never less than the flat one attack() tests, so the enemy
  // does not fall straight back to chasing.
  if (seesPlayer_ && glm::distance(here, lastKnown_) <= kind.attackRange) {
    enter(EnemyState::Attack);
    attack(a);
    return;
  }
  a.setSpeed(kind.runSpeed);
  a.setDestination(lastKnown_);
  // The chase ends at the remembered place, or after twice searchTime unseen if that place is
  // never reached.
  if (!seesPlayer_ && (a.arrived(1.0f) || now_ - lastSeenAt_ > kind.searchTime * 2.0)) {
    enter(EnemyState::Search);
    // Lets search() pick its first spot without waiting.
    waitUntil_ = now_;
  }
}

void Enemy::attack(NavAgent& a) {
  if (!seesPlayer_) {
    // A brief loss of sight, up to 0.6 seconds, only makes it stand still; after that it goes to
    // the last known place.
    if (now_ - lastSeenAt_ > kLoseSightGrace)
      enter(EnemyState::Chase);
    else
      a.stop();
    return;
  }
  AiTargets& targets = engine().system<AiTargets>();
  const Vec3 here = object().position();
  const Vec3 player = lastKnown_;
  const float d = flatDistance(here, player);
  if (d > kind.attackRange) {
    enter(EnemyState::Chase);
    return;
  }
  if (wantsCover()) {
    Vec3 spot;
    if (findCover(spot)) {
      coverSpot_ = spot;
      enter(EnemyState::Cover);
      takeCover(a);
      return;
    }
    // Nowhere to hide: it fights on and looks again later.
    coverReadyAt_ = now_ + kind.coverCooldown;
  }
  // The agent would otherwise turn it towards its path while it aims at the player.
  a.updateRotation = false;
  faceTowards(targets.aimPoint());
  // The tiny x offset keeps normalize() from a zero vector when both stand on the same spot. With
  // d at 3 and preferredDistance at 8, the goal lies 5 further from the player.
  if (d < kind.minDistance) {
    // Too close: back away to the distance it likes.
    const Vec3 away = glm::normalize(flat(here - player) + Vec3(1e-4f, 0.0f, 0.0f));
    a.setSpeed(kind.walkSpeed);
    a.setDestination(here + away * (kind.preferredDistance - d));
  } else if (d > kind.preferredDistance) {
    a.setSpeed(kind.walkSpeed);
    a.setDestination(player);
  } else {
    a.stop();
  }
  // Held fire: it keeps its aim and reacts only once it may shoot, so a held moment never ends
  // in a volley from everyone who was waiting.
  if (targets.fireHeld())
    firstSeenAt_ = now_;
  else if (now_ - firstSeenAt_ >= kind.reactionTime && now_ >= nextShotAt_)
    shoot();
}

bool Enemy::wantsCover() const {
  // A fraction of 0 turns cover off. With maxHealth 100 and a fraction of 0.3, cover is wanted
  // below 30 health.
  return kind.coverHealthFraction > 0.0f && now_ >= coverReadyAt_ &&
         health_ < kind.maxHealth * kind.coverHealthFraction;
}

bool Enemy::findCover(Vec3& spot) const {
  const Navigation* nav = engine().findSystem<Navigation>();
  const NavMesh* mesh = nav ? nav->navMesh() : nullptr;
  if (!mesh)
    return false;
  AiTargets& targets = engine().system<AiTargets>();
  const SceneObject* player = targets.player();
  if (!player)
    return false;
  const Vec3 eye = targets.aimPoint();
  const Vec3 here = object().position();
  PhysicsWorld& physics = engine().system<PhysicsWorld>();
  bool found = false;
  float best = 0.0f;
  constexpr int kDirections = 8;
  // Sixteen probes around the enemy, eight at half the search radius and eight at the full one, 45
  // degrees apart.
  for (float ring : {0.5f, 1.0f}) {
    for (int i = 0; i < kDirections; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
      const Vec3 probe =
          here + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * (kind.coverSearchRadius * ring);
      const auto onMesh = mesh->nearestPoint(probe, 1.5f);
      if (!onMesh)
        continue;
      const Vec3 head = *onMesh + Vec3(0.0f, kCoverHeight, 0.0f);
      const Vec3 dir = head - eye;
      const float len = glm::length(dir);
      if (len < 1e-3f)
        continue;
      // Hidden when something that is neither the player nor an enemy is in the way.
      if (!blockedBetween(physics, eye, head, nullptr, player))
        continue;
      const float cost = glm::distance(here, *onMesh);
      // Nearest in a straight line, not by walking distance; on a tie the earlier probe stays.
      if (!found || cost < best) {
        found = true;
        best = cost;
        spot = *onMesh;
      }
    }
  }
  return found;
}

void Enemy::takeCover(NavAgent& a) {
  a.setSpeed(kind.runSpeed);
  a.setDestination(coverSpot_);
  if (!inCover_) {
    // After 6 seconds it counts as in cover wherever it stands, so an unreachable spot cannot hold
    // it in this state.
    if (a.arrived(0.6f) || now_ - stateSince_ > 6.0) {
      inCover_ = true;
      waitUntil_ = now_ + kind.coverTime;
    }
    return;
  }
  a.stop();
  if (now_ >= waitUntil_) {
    // The cooldown starts on leaving, so health that is still low does not send it straight back.
    coverReadyAt_ = now_ + kind.coverCooldown;
    enter(EnemyState::Chase);
  }
}

void Enemy::search(NavAgent& a) {
  if (now_ - stateSince_ > kind.searchTime) {
    enter(EnemyState::Patrol);
    return;
  }
  a.setSpeed(kind.walkSpeed);
  if (!a.hasDestination() || a.arrived(0.8f)) {
    // At least a second passes between two chosen spots, even if the first is reached sooner.
    if (now_ < waitUntil_)
      return;
    Random& dice = random();
    const float angle = dice.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = dice.range(1.0f, kSearchRadius);
    // A point 1 to 5 away from the last known place: angle 0 with r at 3 lies 3 along x.
    a.setDestination(lastKnown_ + Vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r));
    waitUntil_ = now_ + 1.0;
  }
}

void Enemy::shoot() {
  // Set before the checks below, so a miss uses up the interval just as a hit does.
  nextShotAt_ = now_ + std::max(kind.fireInterval, 0.02f);
  ++shots_;
  Damageable* target = engine().system<AiTargets>().playerBody();
  if (!target || !target->alive())
    return;
  // The outcome is a dice roll, not a ray: accuracy 0.7 hits on rolls up to 0.7. The separate test
  // for 0 is needed because a roll of exactly 0 would otherwise hit.
  if (kind.accuracy <= 0.0f || random().value() > kind.accuracy)
    return;
  ++hits_;
  DamageInfo hit;
  hit.amount = kind.damage;
  hit.attackerPosition = object().position() + Vec3(0.0f, kind.eyeHeight, 0.0f);
  hit.melee = false;
  hit.zone = HitZone::Body;
  hit.attacker = Ref<SceneObject>(object());
  target->takeDamage(hit);
}

}  // namespace platform
