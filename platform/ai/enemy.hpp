#pragma once
// An enemy soldier: a body with hit points and a head zone that patrols, notices the player by
// sight (a view cone checked by a ray) and by the noise of shots, chases, fights from a distance,
// runs for cover when hurt, shoots with its kind's accuracy and damage, and dies once, leaving
// its body. It thinks once per physics step, so fights are the same at any frame rate and time
// scale, and draws every chance from the engine's random source: the same seed, the same fight.
//
// Its object needs a NavAgent to walk (the object's origin is its feet); its colliders are what
// the player's shots hit, a HitBox with the head zone among them. A FigurePose on its object shows
// its state (enemy_figure.hpp).

#include <cstdint>
#include <vector>

#include "platform/ai/enemy_kind.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class NavAgent;
class SceneObject;

enum class EnemyState : std::uint8_t {
  Patrol,       // walking its round, or keeping its place in the squad
  Investigate,  // going to see what made a noise
  Chase,        // going where the player was last seen
  Attack,       // in range, shooting
  Cover,        // running to, or waiting in, a spot out of the player's sight
  Search,       // looking around where the player was lost
  Dead,
};

const char* toString(EnemyState state);

class Enemy : public Damageable {
 public:
  EnemyKind kind;
  // Walked in order, round and round; with none it holds its post.
  std::vector<Vec3> patrolPoints;
  // The body left when it dies: kept inactive until then, and shown at the death. Game code puts
  // on it whatever removes it later.
  Ref<SceneObject> body;

  void takeDamage(const DamageInfo& hit) override;
  float health() const override { return health_; }
  float maxHealth() const override { return kind.maxHealth; }

  EnemyState state() const { return state_; }
  bool seesPlayer() const { return seesPlayer_; }
  // Where it believes the player is (seen, told by its squad, or where a hit came from).
  Vec3 lastKnownPlayerPosition() const { return lastKnown_; }
  int shotsFired() const { return shots_; }
  int shotsHit() const { return hits_; }

  // Told where the player is by someone else (a squad mate): it joins the fight.
  void engage(Vec3 playerPosition);
  // Heard something at `where`: it goes to look, unless it is already fighting.
  void investigate(Vec3 where);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onPhysicsStep() override;

 private:
  void hearShot(const Vec3& where, const float& radius);
  void look();
  bool lineOfSight(Vec3 from, Vec3 to, const SceneObject& target) const;
  void think();
  void patrol(NavAgent& agent);
  void chase(NavAgent& agent);
  void attack(NavAgent& agent);
  void takeCover(NavAgent& agent);
  void search(NavAgent& agent);
  bool wantsCover() const;
  bool findCover(Vec3& spot) const;
  void shoot();
  void faceTowards(Vec3 point);
  void enter(EnemyState s);
  // Tells its soldier figure (a FigurePose on its object, where it has one) what it is doing.
  void showState();
  void shareSighting();
  void die(const DamageInfo& hit);
  NavAgent* agent() const;

  float health_ = 0.0f;
  EnemyState state_ = EnemyState::Patrol;
  double now_ = 0.0;  // this enemy's own clock: physics steps lived, in seconds
  double stateSince_ = 0.0;
  double nextLook_ = 0.0;
  double firstSeenAt_ = 0.0;
  double lastSeenAt_ = -1e9;
  double nextShotAt_ = 0.0;
  double waitUntil_ = 0.0;
  double coverReadyAt_ = 0.0;
  double lastSharedAt_ = -1e9;
  bool seesPlayer_ = false;
  bool inCover_ = false;
  Vec3 lastKnown_{0.0f};
  Vec3 noise_{0.0f};
  Vec3 coverSpot_{0.0f};
  std::size_t patrolIndex_ = 0;
  int shots_ = 0;
  int hits_ = 0;
};

}  // namespace platform
