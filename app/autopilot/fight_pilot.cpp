#include "app/autopilot/fight_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/driver/widget_lookup.hpp"
#include "mission/bomb_difuse_script.hpp"
#include "mission/player_health_or_amo_script.hpp"
#include "mission/tags.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/ai/navigation.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr std::string_view kParachuteOperation = "ParachuteOpenBtnFunction";
// How often the slower looks happen, in seconds of game time.
constexpr double kPlayerLookEvery = 0.25;
constexpr double kSurveyEvery = 0.5;
constexpr double kSightEvery = 0.1;
constexpr double kReplanEvery = 1.0;
constexpr double kStuckCheckEvery = 1.5;
constexpr double kSidestepSeconds = 0.6;
// A chest and an eye above the feet of an enemy; the chest is the surest mark.
constexpr float kChestHeight = 1.2f;
constexpr float kBelowHeadCentre = 0.05f;
// The sight looks at the few nearest enemies only; farther ones are not worth a ray.
constexpr std::size_t kSightChecks = 4;
// Fire only this close to the mark (degrees), and turn at most this much a frame.
constexpr float kOnTargetDegrees = 2.5f;
constexpr float kAimTurnPerFrame = 25.0f;
constexpr float kWalkTurnPerFrame = 12.0f;
// Walk only while facing within this of the way (degrees).
constexpr float kWalkCone = 50.0f;
// Below this share of health the bot goes for a health pack before the next enemy.
constexpr float kHurt = 0.6f;
// Enemies nearer than this (about the farthest any of them sees) are backed away from while
// fighting; a step of the back-off (metres).
constexpr float kKeepAway = 40.0f;
constexpr float kBackOffStep = 4.0f;
// How near the bot walks to an enemy it does not see, and how long it waits there for it to show
// before it goes all the way.
constexpr float kApproach = 35.0f;
constexpr double kWaitForEnemySeconds = 4.0;
// Below this share the bot leaves the spot it fights from for a health pack.
constexpr float kDying = 0.4f;
// Reload between fights below this share of the magazine.
constexpr float kTopUp = 0.35f;

float yawTowards(Vec3 d) {
  return glm::degrees(std::atan2(d.x, d.z));
}

float pitchTowards(Vec3 d) {
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  return glm::degrees(std::atan2(d.y, flat));
}

// The shortest turn for an angle difference, -180 to 180 degrees (the engine wraps to 0 to 360).
float turnBetween(float degrees) {
  const float wrapped = platform::wrapDegrees(degrees);
  return wrapped >= 180.0f ? wrapped - 360.0f : wrapped;
}

float flatDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

platform::SceneObject* objectOf(const platform::Ref<platform::SceneObject>& item) {
  return item.get();
}

platform::SceneObject* objectOf(const platform::Ref<platform::Enemy>& item) {
  return item && item->alive() ? &item->object() : nullptr;
}

// The nearest shown thing of a survey's list, or null.
template <class List>
platform::SceneObject* nearestOf(const List& list, Vec3 feet) {
  platform::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& item : list) {
    platform::SceneObject* object = objectOf(item);
    if (object == nullptr || !object->activeInHierarchy())
      continue;
    const float d = platform::distance(feet, object->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = object;
    }
  }
  return best;
}

// The part of a body that takes head shots, if it has one.
platform::SceneObject* headOf(platform::SceneObject& body) {
  for (platform::SceneObject* child : body.children()) {
    if (auto* box = child->getComponent<platform::HitBox>();
        box != nullptr && box->zone == platform::HitZone::Head && child->activeInHierarchy())
      return child;
    if (platform::SceneObject* deeper = headOf(*child))
      return deeper;
  }
  return nullptr;
}

}  // namespace

FightPilot::FightPilot(platform::Engine& engine, const PilotProfile& profile)
    : engine_(&engine), profile_(profile), dice_(engine.config().seed) {}

void FightPilot::begin() {
  // The chances go on from mission to mission: a new mission is not the last one again.
  std::mt19937_64 dice = dice_;
  *this = FightPilot(*engine_, profile_);
  dice_ = dice;
}

void FightPilot::release() {
  move(Vec2{0.0f});
  fire(false);
  if (reloadHeld_)
    engine_->system<platform::Input>().setHeld(platform::InputButton::Reload, false);
  reloadHeld_ = false;
}

// The controls are written only when they change, so a recording holds what a finger did.
void FightPilot::move(Vec2 stick) {
  if (stick == move_)
    return;
  move_ = stick;
  engine_->system<platform::Input>().setMove(stick);
}

void FightPilot::fire(bool held) {
  if (held == fire_)
    return;
  fire_ = held;
  engine_->system<platform::Input>().setHeld(platform::InputButton::Fire, held);
}

bool FightPilot::findPlayer() {
  if (body_)
    return true;
  const double now = engine_->time().time();
  if (now < nextPlayerLook_)
    return false;
  nextPlayerLook_ = now + kPlayerLookEvery;
  // The player that walks is the tagged object with a body; during the insertion it is not shown
  // yet (the falling body carries the tag too, without legs).
  for (platform::SceneObject* object : engine_->findAllWithTag(game::kPlayerTag)) {
    if (auto* body = object->getComponent<platform::PlayerBody>()) {
      body_ = body;
      health_ = object->getComponent<platform::Damageable>();
      weapon_ = nullptr;
      watchPosition_ = object->position();
      watchTime_ = now;
      lastSighting_ = now;  // the enemies come to a player who has just landed
      return true;
    }
  }
  return false;
}

void FightPilot::lookForParachute() {
  const double now = engine_->time().time();
  if (parachuteTapped_ || now < nextButtonLook_)
    return;
  nextButtonLook_ = now + kSightEvery;
  const auto point = pressPointBound(engine_->system<platform::UiSystem>(), kParachuteOperation);
  if (!point.at)
    return;
  engine_->system<platform::Input>().tap(*point.at);
  parachuteTapped_ = true;
}

void FightPilot::survey() {
  enemies_.clear();
  for (platform::Enemy* enemy : engine_->findComponents<platform::Enemy>()) {
    if (enemy->alive())
      enemies_.emplace_back(enemy);
  }
  bombs_.clear();
  for (auto* bomb : engine_->findComponents<game::BombDifuseScript>())
    bombs_.emplace_back(bomb->object());
  healthPacks_.clear();
  for (auto* pack : engine_->findComponents<game::PlayerHealthOrAmoScript>())
    healthPacks_.emplace_back(pack->object());
  if (!weapon_ && body_)
    weapon_ = body_->object().getComponentInChildren<platform::Weapon>();
}

bool FightPilot::sees(Vec3 eye, const platform::Enemy& enemy, Vec3& aim) const {
  const Vec3 chest = enemy.object().position() + Vec3(0.0f, kChestHeight, 0.0f);
  const float distance = platform::distance(eye, chest);
  if (!(distance > 0.01f))
    return false;
  const float range = weapon_ ? weapon_->range : 100.0f;
  if (distance > range)
    return false;
  // A person sees what is on the screen.
  if (profile_.viewHalfAngle < 180.0f &&
      std::abs(turnBetween(yawTowards(chest - eye) - body_->yaw())) > profile_.viewHalfAngle)
    return false;
  const auto hit = engine_->system<platform::PhysicsWorld>().raycast(eye, (chest - eye) / distance,
                                                                     distance + 1.0f);
  if (!hit || !hit->object || platform::findDamageable(*hit->object) != &enemy)
    return false;
  aim = chest;
  return true;
}

void FightPilot::chooseTarget(Vec3 eye) {
  // The current mark is kept while it stays in sight: switching costs a turn.
  if (target_ && target_->alive() && sees(eye, *target_, targetAim_)) {
    marked(true);
    return;
  }
  target_ = nullptr;
  std::vector<std::pair<float, platform::Enemy*>> near;
  for (const auto& enemy : enemies_) {
    if (enemy && enemy->alive())
      near.emplace_back(platform::distance(eye, enemy->object().position()), enemy.get());
  }
  const std::size_t checks = std::min(near.size(), kSightChecks);
  std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(checks), near.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < checks; ++i) {
    Vec3 aim{0.0f};
    if (sees(eye, *near[i].second, aim)) {
      target_ = near[i].second;
      targetAim_ = aim;
      marked(false);
      return;
    }
  }
}

void FightPilot::marked(bool kept) {
  const double now = engine_->time().time();
  const bool recalled = target_ == lastMark_.get() && now - lastMarkSeen_ <= profile_.recallSeconds;
  if (!kept && !recalled) {
    markedAt_ = now;
    if (profile_.aimError > 0.0f)
      aimOffset_ = Vec2(gaussian(), gaussian()) * profile_.aimError;
  }
  lastMark_ = target_;
  lastMarkSeen_ = now;
}

float FightPilot::gaussian() {
  // Box and Muller on the generator's bits: the same numbers on every standard library.
  constexpr double kUnit = 1.0 / 9007199254740992.0;  // 2^-53
  const double u = (static_cast<double>(dice_() >> 11) + 1.0) * kUnit;
  const double v = static_cast<double>(dice_() >> 11) * kUnit;
  return static_cast<float>(std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * 3.14159265358979 * v));
}

void FightPilot::driftAim() {
  // The hand's wander: a pull back to the middle and a push of chance, whose spread stays the
  // profile's aim error.
  const float dt = engine_->time().deltaTime();
  if (profile_.aimError <= 0.0f || dt <= 0.0f)
    return;
  const float keep = std::exp(-dt / profile_.aimDriftSeconds);
  const float push = profile_.aimError * std::sqrt(1.0f - keep * keep);
  aimOffset_ = aimOffset_ * keep + Vec2(gaussian(), gaussian()) * push;
}

Vec3 FightPilot::markPoint() {
  const Vec3 chest = target_->object().position() + Vec3(0.0f, kChestHeight, 0.0f);
  if (!profile_.aimsAtHead)
    return chest;
  if (!targetHead_ || targetHeadOf_ != target_) {
    targetHead_ = headOf(target_->object());
    targetHeadOf_ = target_;
  }
  return targetHead_ ? targetHead_->position() - Vec3(0.0f, kBelowHeadCentre, 0.0f) : chest;
}

bool FightPilot::dry() const {
  const platform::Weapon* gun = weapon_.get();
  return gun && !gun->reloading() && gun->currentAmmo == 0 && gun->reserveAmmo == 0;
}

FightPilot::Goal FightPilot::chooseGoal(Vec3 feet) const {
  // Health (and rounds) first when hurt or out of them, then the enemies (they come looking
  // anyway), and the bombs once the field is clear: a defusal is two seconds standing still in the
  // open.
  const bool hurt = health_ && health_->health() < kHurt * health_->maxHealth();
  if (hurt || dry()) {
    if (platform::SceneObject* pack = nearestOf(healthPacks_, feet))
      return {pack, 0.3f};
  }
  // The enemies are let come to the edge of what they see; one that stays out of sight for a
  // while is gone looking for, right up to it.
  if (platform::SceneObject* enemy = nearestOf(enemies_, feet)) {
    const bool hiding = engine_->time().time() - lastSighting_ > kWaitForEnemySeconds;
    return {enemy, hiding ? 3.0f : kApproach};
  }
  // A defusal needs the player standing in the bomb's volume: right at its middle.
  if (platform::SceneObject* bomb = nearestOf(bombs_, feet))
    return {bomb, 0.3f};
  return {};
}

void FightPilot::turnTowards(float yaw, float pitch, float perfectStep) {
  auto& input = engine_->system<platform::Input>();
  float dyaw = turnBetween(yaw - body_->yaw());
  float dpitch = pitch - body_->pitch();
  if (profile_.limited) {
    // Easing in on the way, never faster than the turn rate.
    const float dt = engine_->time().deltaTime();
    const float share = 1.0f - std::exp(-dt / profile_.turnEaseSeconds);
    dyaw *= share;
    dpitch *= share;
    const float length = std::hypot(dyaw, dpitch);
    const float most = profile_.turnRate * dt;
    if (length > most && length > 0.0f) {
      dyaw *= most / length;
      dpitch *= most / length;
    }
  } else {
    dyaw = std::clamp(dyaw, -perfectStep, perfectStep);
    dpitch = std::clamp(dpitch, -perfectStep, perfectStep);
  }
  if (dyaw == 0.0f && dpitch == 0.0f)
    return;
  // The game turns the look by the player's settings (sensitivity, inversion); the bot means
  // degrees.
  input.addLook(input.lookFor(Vec2(dyaw, dpitch)));
}

void FightPilot::aimAt(Vec3 eye, Vec3 point, bool& onTarget) {
  const Vec3 d = point - eye;
  // Where it believes the mark is: the limited pilot's aim error is in that belief.
  const float yaw = yawTowards(d) + aimOffset_.x;
  const float pitch = pitchTowards(d) + aimOffset_.y;
  onTarget = std::abs(turnBetween(yaw - body_->yaw())) < kOnTargetDegrees &&
             std::abs(pitch - body_->pitch()) < kOnTargetDegrees;
  turnTowards(yaw, pitch, kAimTurnPerFrame);
}

void FightPilot::walkTo(Vec3 feet, const Goal& goal, bool face) {
  auto& input = engine_->system<platform::Input>();
  const double now = engine_->time().time();
  platform::SceneObject* target = goal.object.get();
  if (target == nullptr || flatDistance(feet, target->position()) < goal.arrive) {
    move(Vec2{0.0f});
    if (face)
      turnTowards(body_->yaw(), 0.0f, kWalkTurnPerFrame);
    return;
  }
  if (pathGoal_ != target || now - pathTime_ >= kReplanEvery ||
      nextCorner_ >= path_.corners.size()) {
    path_ = engine_->system<platform::Navigation>().findPath(feet, target->position());
    nextCorner_ = 1;
    pathGoal_ = target;
    pathTime_ = now;
  }
  Vec3 way = target->position();
  while (nextCorner_ < path_.corners.size() &&
         flatDistance(feet, path_.corners[nextCorner_]) < 0.4f)
    ++nextCorner_;
  if (nextCorner_ < path_.corners.size())
    way = path_.corners[nextCorner_];

  // A sidestep and a jump get the player off whatever held it.
  if (now < unstickUntil_) {
    move(Vec2(unstickSide_, 0.3f));
    return;
  }
  if (now - watchTime_ >= kStuckCheckEvery) {
    const bool stuck = flatDistance(feet, watchPosition_) < 0.5f;
    watchPosition_ = feet;
    watchTime_ = now;
    if (stuck) {
      unstickSide_ = -unstickSide_;
      unstickUntil_ = now + kSidestepSeconds;
      input.setHeld(platform::InputButton::Jump, true);
      input.setHeld(platform::InputButton::Jump, false);
      pathTime_ = -1.0;
      return;
    }
  }
  const float yaw = yawTowards(way - feet);
  const float left = flatDistance(feet, target->position()) - goal.arrive;
  // Slow down on the last metre so the player stops inside a bomb's volume, not past it.
  const float speed = std::clamp(left, 0.3f, 1.0f);
  if (!face) {
    // Eyes on the fight: the stick points the way relative to where the player looks.
    const float off = glm::radians(turnBetween(yaw - body_->yaw()));
    move(Vec2(std::sin(off), std::cos(off)) * speed);
    return;
  }
  turnTowards(yaw, 0.0f, kWalkTurnPerFrame);
  const float off = std::abs(turnBetween(yaw - body_->yaw()));
  move(off < kWalkCone ? Vec2(0.0f, speed) : Vec2{0.0f});
}

void FightPilot::faceNearestEnemy(Vec3 eye) {
  const platform::SceneObject* nearest = nearestOf(enemies_, eye);
  if (nearest == nullptr || flatDistance(eye, nearest->position()) > kKeepAway)
    return;
  const Vec3 chest = nearest->position() + Vec3(0.0f, kChestHeight, 0.0f);
  turnTowards(yawTowards(chest - eye), pitchTowards(chest - eye), kWalkTurnPerFrame);
}

Vec3 FightPilot::awayFromEnemies(Vec3 feet) const {
  // Each enemy within reach of its sight pushes, the nearer the harder.
  Vec3 away{0.0f};
  for (const auto& enemy : enemies_) {
    if (!enemy || !enemy->alive())
      continue;
    Vec3 from = feet - enemy->object().position();
    from.y = 0.0f;
    const float d = glm::length(from);
    if (d < kKeepAway && d > 0.01f)
      away += from / (d * d);
  }
  return away;
}

bool FightPilot::backOff(Vec3 feet) {
  // Enemies see and shoot only from close in: backing away from the ones that near, eyes still
  // on the mark, keeps them coming one by one instead of all together.
  const Vec3 away = awayFromEnemies(feet);
  const platform::NavMesh* mesh = engine_->system<platform::Navigation>().navMesh();
  if (glm::length(away) < 1e-6f || mesh == nullptr) {
    move(Vec2{0.0f});
    return false;
  }
  const auto spot = mesh->nearestPoint(feet + glm::normalize(away) * kBackOffStep);
  if (!spot || flatDistance(*spot, feet) < 0.5f) {
    move(Vec2{0.0f});  // nowhere to go: stand and fight
    return false;
  }
  const float off = glm::radians(turnBetween(yawTowards(*spot - feet) - body_->yaw()));
  move(Vec2(std::sin(off), std::cos(off)));
  return true;
}

void FightPilot::tapReload(bool wanted) {
  auto& input = engine_->system<platform::Input>();
  // A press is a frame down and a frame up, as a finger gives it.
  if (reloadHeld_) {
    input.setHeld(platform::InputButton::Reload, false);
    reloadHeld_ = false;
  } else if (wanted) {
    input.setHeld(platform::InputButton::Reload, true);
    reloadHeld_ = true;
  }
}

void FightPilot::steer() {
  const double now = engine_->time().time();
  lookForParachute();
  if (!findPlayer())
    return;
  if (!body_->object().activeInHierarchy() || (health_ && !health_->alive())) {
    release();
    return;
  }
  if (now >= nextSurvey_) {
    nextSurvey_ = now + kSurveyEvery;
    survey();
  }
  const Vec3 feet = body_->object().position();
  const Vec3 eye = body_->view ? body_->view->position() : feet;
  if (now >= nextSight_ || (target_ && !target_->alive())) {
    nextSight_ = now + kSightEvery;
    chooseTarget(eye);
    if (target_)
      lastSighting_ = now;
  }

  driftAim();
  bool shoot = false;
  // A mark seen is fought once the pilot has reacted to it.
  const bool engaged = target_ && target_->alive() && now - markedAt_ >= profile_.reactionSeconds;
  if (engaged) {
    // Track the mark as it moves between sight checks: the perfect pilot the head when it has one
    // (a head shot counts several times over), aimed a little low so a shot that drops still
    // meets the trunk; a person the chest.
    targetAim_ = markPoint();
    bool onTarget = false;
    aimAt(eye, targetAim_, onTarget);
    shoot = onTarget;
    // Standing still shoots straighter, and keeps a defusal under way going; badly hurt, the
    // player backs off to a health pack, still shooting.
    const bool dying = health_ && health_->health() < kDying * health_->maxHealth();
    platform::SceneObject* pack = dying || dry() ? nearestOf(healthPacks_, feet) : nullptr;
    // Not through the enemies, though: only a pack on the far side from them (a gun with nothing
    // left goes whichever way the pack is).
    if (pack != nullptr && !dry()) {
      Vec3 toPack = pack->position() - feet;
      toPack.y = 0.0f;
      if (glm::dot(toPack, awayFromEnemies(feet)) < 0.0f)
        pack = nullptr;
    }
    if (pack != nullptr)
      walkTo(feet, {pack, 0.3f}, false);
    else
      backOff(feet);
  } else {
    const Goal goal = chooseGoal(feet);
    // Enemies close by and none in sight (the first moments after the drop, mostly): back off
    // to meet them one by one, unless hurt and making for a health pack.
    const bool hurt = health_ && health_->health() < kHurt * health_->maxHealth();
    const bool crowd = !hurt && now - lastSighting_ <= kWaitForEnemySeconds && backOff(feet);
    if (!crowd)
      walkTo(feet, goal);
    else if (profile_.viewHalfAngle < 180.0f && !target_)
      faceNearestEnemy(eye);
  }
  fire(shoot);

  platform::Weapon* gun = weapon_.get();
  const bool empty = gun && !gun->reloading() && gun->currentAmmo == 0;
  const bool lowBetweenFights = gun && !engaged && !gun->reloading() &&
                                gun->currentAmmo < kTopUp * static_cast<float>(gun->maxAmmo);
  tapReload(empty || lowBetweenFights);
}

}  // namespace app
