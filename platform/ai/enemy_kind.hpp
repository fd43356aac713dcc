#pragma once
// What sets one kind of enemy apart from another: toughness, senses, pace and marksmanship.
// Scenes give each enemy template its kind; distances in metres, times in seconds of game time.

#include <string>

namespace platform {

struct EnemyKind {
  std::string name = "Rifleman";

  float maxHealth = 100.0f;
  // Damage to the head zone counts this many times.
  float headMultiplier = 2.0f;

  float walkSpeed = 1.6f;  // patrolling, searching
  float runSpeed = 3.6f;   // chasing, running for cover

  // Sight: a cone around the facing, checked by a ray from the eyes every perceptionInterval.
  float sightRange = 35.0f;
  float viewAngle = 120.0f;  // full width of the cone, degrees
  float eyeHeight = 1.6f;
  // Anyone this close is noticed whichever way the enemy faces.
  float awarenessRadius = 2.0f;
  float perceptionInterval = 0.2f;
  // A shot is heard within its loudness radius times this.
  float hearing = 1.0f;

  // Fighting: shoots within attackRange, steps back when closer than minDistance and otherwise
  // holds at up to preferredDistance.
  float attackRange = 25.0f;
  float preferredDistance = 14.0f;
  float minDistance = 5.0f;
  float accuracy = 0.35f;  // chance that one shot hits
  float damage = 6.0f;     // per hit
  float fireInterval = 0.7f;
  float reactionTime = 0.5f;  // from first sight to first shot

  // Cover: below this share of its health it runs to a spot out of the player's sight (0: never),
  // stays coverTime and comes out again; at most once every coverCooldown.
  float coverHealthFraction = 0.5f;
  float coverTime = 2.5f;
  float coverCooldown = 8.0f;
  float coverSearchRadius = 8.0f;

  // After losing sight it searches the last seen spot for this long, then patrols again.
  float searchTime = 6.0f;
  // Pause at each patrol point.
  float patrolWait = 2.0f;
};

}  // namespace platform
