#pragma once
// A gun: a magazine of `maxAmmo` rounds and a reserve of spare rounds, fired at `fireRate` shots
// a second while the fire control is held (or on its own while the automatic-fire flag is set and
// an enemy is in its sights), reloaded from the reserve by the reload control or by trying to fire
// it empty; with magazine and reserve both empty it stays silent. Each shot is a ray from
// the aim (the player's view) with a little random spread; it damages the first live body it
// meets that is not the shooter's own, and a hit on a head (or on an object tagged "Flesh") is a
// head shot. Every shot flashes, sounds and is heard by enemies within `hearingRadius`; every hit
// on an enemy is told to the fight (CombatEvents::shotHit), with its zone and whether it killed.
//
// An enemy is any live Damageable other than the shooter's. The shooter is the nearest Damageable
// up the gun's hierarchy (the player's health); its own colliders never stop its shots.
//
// The gun says what it holds through `ammoChanged` (a heads-up display binds to it): when it is
// taken up and whenever the magazine or the reserve changes. A frozen game (time scale 0) fires
// and reloads nothing, whatever the controls hold.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/combat/damage.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/signal.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform {

class Billboard;
class SoundSource;

// What a gun holds: the rounds in its magazine and the spare rounds in its reserve.
struct AmmoCount {
  int rounds = 0;
  int reserve = 0;
  bool operator==(const AmmoCount&) const = default;
};

inline constexpr std::string_view kFleshTag = "Flesh";

class Weapon : public Component {
 public:
  int maxAmmo = 30;       // rounds a full magazine holds
  int currentAmmo = 30;   // rounds in the magazine
  int reserveAmmo = 90;   // spare rounds; a reload takes its rounds from them
  int maxReserve = 90;    // the most spare rounds carried: what a refill brings the reserve to
  float fireRate = 8.0f;  // shots per second
  float damage = 25.0f;
  // A head hit does this many times the damage. 1 by default: the enemies weigh the head zone
  // themselves, and a second factor here would count it twice.
  float headShotFactor = 1.0f;
  float range = 100.0f;     // metres
  float spread = 1.0f;      // degrees off the aim, at most, each way
  float reloadTime = 1.5f;  // seconds
  // While set, the gun fires on its own whenever its aim ray meets an enemy within range.
  bool autoFire = false;
  // Touch play: a shot bends toward a visible enemy within this many degrees of the aim. 0: off.
  float aimAssist = 0.0f;
  float hearingRadius = 40.0f;
  // Aiming down the sights magnifies the view this many times (see AimDownSights); a gun with a
  // scope shows it then.
  float aimZoom = 1.4f;
  bool scope = false;
  // Layers the shots can hit.
  std::uint32_t hitMask = kAllLayers;
  // Where shots start and which way they go (the player's view); empty: the gun itself.
  Ref<SceneObject> aim;
  // Flashed for `flashSeconds` at every shot: a few frames, never a cloud.
  Ref<Billboard> muzzleFlash;
  double flashSeconds = 0.06;
  Ref<SoundSource> shotSound;
  // Plays its clip as a reload begins.
  Ref<SoundSource> reloadSound;

  // Fires one shot now if the gun is ready: loaded, not reloading, its fire interval passed.
  // An empty magazine starts a reload instead. True when a shot went off.
  bool fire();
  // Starts refilling the magazine from the reserve; `reloadTime` seconds later the reserve's
  // rounds are in it, as many as fit. Does nothing while already reloading, with the magazine
  // full, or with nothing in reserve.
  void reload();
  // Loads the gun afresh: `rounds` in the magazine (at most a magazine's worth) and `reserve`
  // spare rounds, which also become the most it carries. A reload under way is dropped.
  void setAmmunition(int rounds, int reserve);
  // Brings the reserve back to its most (a pickup).
  void refillReserve();
  AmmoCount ammo() const { return {currentAmmo, reserveAmmo}; }
  // Raised with the new count when the gun is taken up and whenever the count changes.
  Signal<AmmoCount>& ammoChanged() { return ammoChanged_; }
  bool reloading() const { return reloading_; }
  // How far the reload under way has come, 0 at its start to 1 when the rounds are in; 0 when
  // the gun is not reloading. Game time, so a pause holds it.
  float reloadProgress() const;
  // The enemy the aim ray meets within range, if any.
  Damageable* enemyInSights();
  // True when the player holds this gun (or it belongs to no hands at all).
  bool inHands() const;
  // Shots fired since the gun was made.
  int shotsFired() const { return shotsFired_; }

  const OperationTable& operations() const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  Routine Reloading();
  SceneObject& aimObject() const;
  Damageable* shooter() const;
  // The nearest hit along the ray that is not the shooter's own.
  std::optional<RaycastHit> castShot(Vec3 origin, Vec3 direction);
  Vec3 assistedDirection(Vec3 origin, Vec3 direction);
  Vec3 spreadDirection(Vec3 direction);
  // Raises ammoChanged when the count differs from the one last told (or `always`).
  void tellAmmo(bool always = false);

  Signal<AmmoCount> ammoChanged_;
  std::optional<AmmoCount> told_;
  bool reloading_ = false;
  double reloadStartedAt_ = 0.0;
  double nextShotTime_ = 0.0;
  int shotsFired_ = 0;
};

}  // namespace platform
