#pragma once
// A gun: a magazine of `maxAmmo` rounds, fired at `fireRate` shots a second while the fire
// control is held (or on its own while the automatic-fire flag is set and an enemy is in its
// sights), reloaded by the reload control or by trying to fire it empty. Each shot is a ray from
// the aim (the player's view) with a little random spread; it damages the first live body it
// meets that is not the shooter's own, and a hit on a head (or on an object tagged "Flesh") is a
// head shot. Every shot flashes, sounds and is heard by enemies within `hearingRadius`.
//
// An enemy is any live Damageable other than the shooter's. The shooter is the nearest Damageable
// up the gun's hierarchy (the player's health); its own colliders never stop its shots.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/combat/damage.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform {

class ParticleEffect;
class SoundSource;
class Text;

inline constexpr std::string_view kFleshTag = "Flesh";

class Weapon : public Component {
 public:
  int maxAmmo = 30;
  int currentAmmo = 30;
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
  // Layers the shots can hit.
  std::uint32_t hitMask = kAllLayers;
  // Where shots start and which way they go (the player's view); empty: the gun itself.
  Ref<SceneObject> aim;
  Ref<ParticleEffect> muzzleFlash;
  Ref<SoundSource> shotSound;
  // Shows "<rounds> / <maximum>" while the gun is held.
  Ref<Text> ammoText;

  // Fires one shot now if the gun is ready: loaded, not reloading, its fire interval passed.
  // An empty magazine starts a reload instead. True when a shot went off.
  bool fire();
  // Starts refilling the magazine; it is full `reloadTime` seconds later. Does nothing while
  // already reloading or full.
  void reload();
  bool reloading() const { return reloading_; }
  // The enemy the aim ray meets within range, if any.
  Damageable* enemyInSights();
  // What the ammunition text shows.
  std::string ammoDisplay() const;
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
  void showAmmo();

  bool reloading_ = false;
  double nextShotTime_ = 0.0;
  int shotsFired_ = 0;
};

}  // namespace platform
