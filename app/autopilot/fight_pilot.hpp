#pragma once
// The autopilot's hands in a mission: each frame, before it runs, it looks at the battlefield
// the way a player sees it and writes the controls a player has (the move stick, the look, the
// fire, jump and reload buttons, a tap on the parachute button). It opens the parachute when the
// button shows, turns to the nearest enemy whose chest it can see and fires once on target, and
// otherwise walks the navigation mesh to the nearest bomb (the bomb mode), to a health pack when
// hurt, or towards the nearest enemy. Its profile says how quick and how sure its eyes and hands
// are (pilot_profile.hpp). Everything it keeps across frames is a handle.

#include <cstdint>
#include <random>
#include <vector>

#include "app/autopilot/pilot_profile.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Damageable;
class Engine;
class Enemy;
class PlayerBody;
class SceneObject;
class Weapon;
}  // namespace platform

namespace app {

class FightPilot {
 public:
  explicit FightPilot(platform::Engine& engine, const PilotProfile& profile = {});

  // Forgets the last mission: a new one starts in the helicopter.
  void begin();
  // Writes this frame's controls.
  void steer();
  // Lets go of every control (the mission is over).
  void release();

  bool parachuteTapped() const { return parachuteTapped_; }
  const PilotProfile& profile() const { return profile_; }

 private:
  struct Goal {
    platform::Ref<platform::SceneObject> object;
    float arrive = 0.5f;  // metres from it that count as there
  };

  bool findPlayer();
  void lookForParachute();
  void survey();
  void chooseTarget(platform::Vec3 eye);
  // A new mark: the reaction starts and the aim settles somewhere new, unless it is the last mark
  // back in sight within the recall.
  void marked(bool kept);
  // The mark's point the sights go to, before the aim error.
  platform::Vec3 markPoint();
  void driftAim();
  float gaussian();
  Goal chooseGoal(platform::Vec3 feet) const;
  // The gun has nothing left to fire or reload: only a pickup's refill brings it back.
  bool dry() const;
  void aimAt(platform::Vec3 eye, platform::Vec3 point, bool& onTarget);
  // Turns to face the nearest enemy within reach of its sight (the mini-map shows where it is).
  void faceNearestEnemy(platform::Vec3 eye);
  // Follows the mesh to the goal; facing the way, or (`face` off) with the eyes kept where they
  // are, the stick pointed relative to them.
  void walkTo(platform::Vec3 feet, const Goal& goal, bool face = true);
  // Turns the view towards (yaw, pitch): the perfect pilot by up to `perfectStep` degrees a frame,
  // a limited one at its turn rate, easing in.
  void turnTowards(float yaw, float pitch, float perfectStep);
  // Steps away from the enemies within reach of their sight; false (standing) when there are none
  // or there is nowhere to go.
  bool backOff(platform::Vec3 feet);
  // Away from the enemies within reach of their sight, weighted towards the nearest; zero when
  // there are none.
  platform::Vec3 awayFromEnemies(platform::Vec3 feet) const;
  void tapReload(bool wanted);
  void move(platform::Vec2 stick);
  void fire(bool held);
  bool sees(platform::Vec3 eye, const platform::Enemy& enemy, platform::Vec3& aim) const;

  platform::Engine* engine_;  // the run's; outlives the pilot
  PilotProfile profile_;
  // The limited pilot's chances: its own, so the engine's random sequence is the game's alone.
  std::mt19937_64 dice_;
  bool parachuteTapped_ = false;
  // Game times of the next looks: the slow ones are not worth a frame each.
  double nextPlayerLook_ = 0.0;
  double nextSurvey_ = 0.0;
  double nextSight_ = 0.0;
  double nextButtonLook_ = 0.0;
  double lastSighting_ = 0.0;  // game time an enemy was last in sight
  platform::Ref<platform::PlayerBody> body_;
  platform::Ref<platform::Damageable> health_;
  platform::Ref<platform::Weapon> weapon_;
  // The battlefield as last surveyed (every half second): live enemies, bombs and health packs.
  std::vector<platform::Ref<platform::Enemy>> enemies_;
  std::vector<platform::Ref<platform::SceneObject>> bombs_;
  std::vector<platform::Ref<platform::SceneObject>> healthPacks_;
  platform::Ref<platform::Enemy> target_;
  // When the mark was taken (its reaction runs from then), and the last mark and when it was
  // last in sight, for the recall.
  double markedAt_ = 0.0;
  platform::Ref<platform::Enemy> lastMark_;
  double lastMarkSeen_ = -1e9;
  // Where the limited pilot's aim settles off the mark: yaw and pitch, degrees.
  platform::Vec2 aimOffset_{0.0f};
  platform::Vec3 targetAim_{0.0f};
  platform::Ref<platform::SceneObject> targetHead_;
  platform::Ref<platform::Enemy> targetHeadOf_;
  // The walk being followed, towards `pathGoal_`.
  platform::NavPath path_;
  std::size_t nextCorner_ = 0;
  platform::Ref<platform::SceneObject> pathGoal_;
  double pathTime_ = -1.0;
  // Stuck watch: where the player stood when the last check began, and a sidestep under way.
  platform::Vec3 watchPosition_{0.0f};
  double watchTime_ = 0.0;
  double unstickUntil_ = 0.0;
  float unstickSide_ = 1.0f;
  bool reloadHeld_ = false;
  platform::Vec2 move_{0.0f};
  bool fire_ = false;
};

}  // namespace app
