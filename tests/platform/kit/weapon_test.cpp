// Guns: emptying and reloading from the reserve, the fire rate, automatic fire, head shots, layer
// filters, the shooter's own body, aim assist, what every shot tells the enemies and the fight
// (the hits with their zone and kill, the flash, the reload's progress and sound), the ammunition
// count the gun announces, and pickups that put a gun in the hands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/log.hpp"
#include "platform/graphics/billboard.hpp"
#include "platform/kit/weapon_pickup.hpp"

namespace platform::test {
namespace {

class WeaponTest : public KitTest {
 protected:
  WeaponTest() {
    floor();
    p = player();
    listening.push_back(events().headShot.subscribe(
        [this](const Ref<SceneObject>& who) { headShots.push_back(who); }));
    listening.push_back(events().shotFired.subscribe([this](const Vec3& at, const float& radius) {
      shotPositions.push_back(at);
      shotRadii.push_back(radius);
    }));
    listening.push_back(events().enemyDied.subscribe([this](const Ref<SceneObject>&) { ++kills; }));
    listening.push_back(
        events().shotHit.subscribe([this](const ShotHit& hit) { hits.push_back(hit); }));
    frames(1);
  }
  void holdFire(bool on) { input().setHeld(InputButton::Fire, on); }
  // Looks down just enough to meet a target's body, 10 m ahead, below its head.
  void aimAtBody() { p.body->setLook(0.0f, -4.0f); }

  Player p;
  std::vector<Ref<SceneObject>> headShots;
  std::vector<Vec3> shotPositions;
  std::vector<float> shotRadii;
  int kills = 0;
  std::vector<ShotHit> hits;
  std::vector<Connection> listening;
};

TEST_F(WeaponTest, HoldingFireEmptiesTheMagazineAtTheFireRateThenItReloads) {
  Weapon& gun = *p.rifle;
  gun.maxAmmo = 5;
  gun.currentAmmo = 5;
  gun.fireRate = 10.0f;
  gun.reloadTime = 1.0f;
  const double start = engine().time().time();
  holdFire(true);
  run(0.25);  // shots at 0, 0.1, 0.2 s
  EXPECT_EQ(gun.shotsFired(), 3);
  EXPECT_EQ(gun.currentAmmo, 2);
  run(0.3);
  EXPECT_EQ(gun.currentAmmo, 0);
  EXPECT_EQ(gun.shotsFired(), 5);
  EXPECT_TRUE(gun.reloading());
  const double emptied = engine().time().time() - start;

  // Still held: nothing comes out until the magazine is full again, a second after it emptied.
  while (gun.reloading())
    frames(1);
  EXPECT_NEAR(engine().time().time() - start, 0.4 + 1.0, 0.05) << emptied;
  EXPECT_EQ(gun.currentAmmo, 5);
  frames(1);
  EXPECT_EQ(gun.shotsFired(), 6);
  holdFire(false);

  // The reload control tops up a part-used magazine; a full one does not reload.
  input().setHeld(InputButton::Reload, true);
  frames(1);
  input().setHeld(InputButton::Reload, false);
  EXPECT_TRUE(gun.reloading());
  run(1.1);
  EXPECT_EQ(gun.currentAmmo, 5);
  gun.reload();
  EXPECT_FALSE(gun.reloading());
}

TEST_F(WeaponTest, AReloadsProgressFollowsTheGunsReloadTimeAndItSoundsAsItBegins) {
  Weapon& gun = *p.rifle;
  gun.reloadTime = 2.0f;
  gun.maxAmmo = 10;
  gun.setAmmunition(3, 20);
  engine().system<Audio>().addClip(AudioClip::silent("clack", 5.0));
  auto& clack = gun.object().addComponent<SoundSource>();
  clack.setPlayOnAwake(false);
  clack.setClip("clack");
  gun.reloadSound = clack;
  frames(1);
  EXPECT_EQ(gun.reloadProgress(), 0.0f) << "not reloading";
  gun.reload();
  EXPECT_EQ(clack.voiceCount(), 1u) << "the reload sounds as it begins";
  struct Point {
    double at;  // seconds into the reload
    float progress;
  };
  double into = 0.0;
  for (const Point& point : {Point{0.5, 0.25f}, Point{1.0, 0.5f}, Point{1.9, 0.95f}}) {
    run(point.at - into);
    into = point.at;
    EXPECT_NEAR(gun.reloadProgress(), point.progress, 0.02f) << point.at << " s in";
  }
  // A pause holds it where it stands.
  const float held = gun.reloadProgress();
  engine().time().setScale(0.0f);
  frames(30);
  EXPECT_EQ(gun.reloadProgress(), held);
  engine().time().setScale(1.0f);
  run(0.15);
  EXPECT_FALSE(gun.reloading());
  EXPECT_EQ(gun.reloadProgress(), 0.0f) << "the rounds are in";
  EXPECT_EQ(gun.ammo(), (AmmoCount{10, 13}));
  EXPECT_EQ(clack.voiceCount(), 1u) << "once a reload";
}

TEST_F(WeaponTest, AFrozenGameFiresAndReloadsNothingWhateverTheControlsHold) {
  Weapon& gun = *p.rifle;
  gun.currentAmmo = 10;
  engine().time().setScale(0.0f);  // paused
  holdFire(true);
  input().setHeld(InputButton::Reload, true);
  frames(10);
  EXPECT_EQ(gun.shotsFired(), 0);
  EXPECT_FALSE(gun.reloading());
  engine().time().setScale(1.0f);
  frames(1);
  EXPECT_EQ(gun.shotsFired(), 1) << "the held trigger fires once the game runs";
}

TEST_F(WeaponTest, ReloadsTakeTheirRoundsFromTheReserveAndAnEmptyGunStaysSilent) {
  Weapon& gun = *p.rifle;
  gun.fireRate = 20.0f;
  gun.reloadTime = 0.5f;
  gun.maxAmmo = 5;
  gun.setAmmunition(5, 7);
  EXPECT_EQ(gun.ammo(), (AmmoCount{5, 7}));
  EXPECT_EQ(gun.maxReserve, 7);

  struct Step {
    const char* what;
    AmmoCount after;
    int shots;
  };
  // Each step holds fire long enough to empty a magazine, then waits out a reload, which comes only
  // when there is a reserve to take it from.
  const Step steps[] = {
      {"a full magazine out, then a whole one from the reserve", {5, 2}, 5},
      {"that one out, then the last two rounds", {2, 0}, 10},
      {"those two out, then nothing: no reload with an empty reserve", {0, 0}, 12},
      {"still nothing while fire is held on an empty gun", {0, 0}, 12},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    holdFire(true);
    run(0.3);
    holdFire(false);
    run(0.6);
    EXPECT_EQ(gun.ammo(), s.after);
    EXPECT_EQ(gun.shotsFired(), s.shots);
  }
  gun.reload();
  EXPECT_FALSE(gun.reloading()) << "nothing in reserve to reload from";

  // A refill brings the reserve back to what the gun was given, and the gun reloads from it.
  gun.refillReserve();
  EXPECT_EQ(gun.ammo(), (AmmoCount{0, 7}));
  gun.reload();
  run(0.6);
  EXPECT_EQ(gun.ammo(), (AmmoCount{5, 2}));

  // Loading afresh ends a reload under way; rounds beyond a magazine and negative counts are
  // cut to what can be held.
  holdFire(true);
  run(0.3);
  holdFire(false);
  gun.reload();
  ASSERT_TRUE(gun.reloading());
  gun.setAmmunition(9, -3);
  EXPECT_FALSE(gun.reloading());
  EXPECT_EQ(gun.ammo(), (AmmoCount{5, 0}));
  run(0.6);
  EXPECT_EQ(gun.ammo(), (AmmoCount{5, 0}));
}

TEST_F(WeaponTest, AutomaticFireShootsOnlyWhileAnEnemyIsInSightsAndInRange) {
  Weapon& gun = *p.rifle;
  gun.range = 20.0f;
  gun.fireRate = 5.0f;
  gun.damage = 10.0f;
  Target& near = target(Vec3(0.0f, 0.8f, 10.0f));
  aimAtBody();
  frames(1);

  run(1.0);  // flag off: the gun is quiet
  EXPECT_EQ(gun.shotsFired(), 0);

  gun.autoFire = true;
  run(1.0);
  EXPECT_EQ(gun.shotsFired(), 5);
  EXPECT_EQ(near.hits, 5);

  // Turned away: nothing in sights, nothing fired.
  p.body->setLook(90.0f, 0.0f);
  run(1.0);
  EXPECT_EQ(gun.shotsFired(), 5);

  // An enemy beyond range does not set it off either.
  p.body->setLook(180.0f, -2.0f);
  target(Vec3(0.0f, 0.8f, -25.0f), "Far");
  run(1.0);
  EXPECT_EQ(gun.shotsFired(), 5);

  // Nor a dead one.
  p.body->setLook(0.0f, -4.0f);
  near.hp = 0.0f;
  run(1.0);
  EXPECT_EQ(gun.shotsFired(), 5);
}

TEST_F(WeaponTest, AHitOnTheHeadZoneOrOnFleshIsAHeadShot) {
  Weapon& gun = *p.rifle;
  gun.damage = 30.0f;
  gun.headShotFactor = 2.0f;
  Target& enemy = target(Vec3(0.0f, 0.8f, 10.0f));
  frames(1);

  // Eye level meets the head sphere.
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(enemy.hits, 1);
  EXPECT_EQ(enemy.last.zone, HitZone::Head);
  EXPECT_FLOAT_EQ(enemy.hp, 40.0f);
  ASSERT_EQ(headShots.size(), 1u);
  EXPECT_EQ(headShots[0].get(), &enemy.object());
  EXPECT_EQ(enemy.last.attacker.get(), p.root);
  EXPECT_FALSE(enemy.last.melee);
  ASSERT_EQ(hits.size(), 1u) << "every hit is told to the fight";
  EXPECT_EQ(hits[0].target.get(), &enemy.object());
  EXPECT_EQ(hits[0].zone, HitZone::Head);
  EXPECT_FALSE(hits[0].killed);
  EXPECT_NEAR(hits[0].point.z, 10.0f, 0.5f) << "where the shot struck";

  // The body is no head shot.
  aimAtBody();
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(enemy.last.zone, HitZone::Body);
  EXPECT_FLOAT_EQ(enemy.hp, 10.0f);
  EXPECT_EQ(headShots.size(), 1u);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].zone, HitZone::Body);

  // A body collider tagged "Flesh" counts as the head.
  Target& other = target(Vec3(3.0f, 0.8f, 10.0f), "Other");
  other.object().setTag("Flesh");
  p.body->setLook(16.7f, -4.0f);
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(other.hits, 1);
  EXPECT_EQ(headShots.size(), 2u);

  // The killing head shot is still a head shot, and the death is the enemy's to raise.
  p.body->setLook(0.0f, 0.0f);
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(headShots.size(), 3u);
  EXPECT_EQ(kills, 1);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_TRUE(hits[3].killed && hits[3].zone == HitZone::Head) << "a head-shot kill";
  EXPECT_FALSE(hits[2].killed);
  // Shots into the dead count for nothing.
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(headShots.size(), 3u);
  EXPECT_EQ(enemy.hits, 3);
  EXPECT_EQ(hits.size(), 4u) << "no hit on the dead";
}

TEST_F(WeaponTest, LayerFiltersChooseWhatStopsAShotAndTheShooterNeverDoes) {
  Weapon& gun = *p.rifle;
  Target& enemy = target(Vec3(0.0f, 0.8f, 10.0f));
  SceneObject& glass = box("Glass", Vec3(0.0f, 1.5f, 5.0f), Vec3(4.0f, 3.0f, 0.2f));
  glass.setLayer(3);
  frames(1);

  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(enemy.hits, 0);  // stopped by the pane

  gun.hitMask = kAllLayers & ~(1u << 3);
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(enemy.hits, 1);

  // The gun sits inside the player's own capsule and a shield of its own: neither stops it.
  SceneObject& shield = object("Shield", p.view->position() + Vec3(0.0f, 0.0f, 0.5f), p.view);
  shield.addComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.1f));
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(enemy.hits, 2);
  EXPECT_FLOAT_EQ(p.health->hitPoints, 100.0f);
}

TEST_F(WeaponTest, AimAssistBendsAShotTowardAVisibleEnemyNearTheAim) {
  Weapon& gun = *p.rifle;
  Target& enemy = target(Vec3(1.5f, 0.8f, 10.0f));  // about 8.5 degrees right of the aim
  frames(1);
  struct Case {
    float assist;
    int hitsAfter;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{5.0f, 0}, Case{12.0f, 1}}) {
    gun.aimAssist = c.assist;
    run(0.2);
    ASSERT_TRUE(gun.fire());
    EXPECT_EQ(enemy.hits, c.hitsAfter) << c.assist;
  }
  // An enemy behind a wall draws no assisted shot into the wall.
  box("Wall", Vec3(1.5f, 1.5f, 7.0f), Vec3(1.0f, 3.0f, 0.2f));
  run(0.2);
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(enemy.hits, 1);
}

TEST_F(WeaponTest, EveryShotIsHeardAndShownAndTheGunAnnouncesItsCount) {
  Weapon& gun = *p.rifle;
  gun.hearingRadius = 35.0f;
  gun.maxAmmo = 12;
  gun.setAmmunition(12, 24);
  std::vector<AmmoCount> told;
  listening.push_back(
      gun.ammoChanged().subscribe([&](const AmmoCount& count) { told.push_back(count); }));
  engine().system<Audio>().addClip(AudioClip::silent("bang", 5.0));
  auto& bang = gun.object().addComponent<SoundSource>();
  bang.setPlayOnAwake(false);
  bang.setClip("bang");
  gun.shotSound = bang;
  auto& flash = gun.object().addComponent<Billboard>();
  gun.muzzleFlash = flash;
  gun.flashSeconds = 0.05;
  frames(1);
  EXPECT_FALSE(flash.shown());
  EXPECT_TRUE(told.empty()) << "nothing changed, so nothing is said";
  holdFire(true);
  frames(1);
  EXPECT_TRUE(flash.shown()) << "the first shot flashes";
  frames(4);  // past 0.05 s after the shot: the flash lasts a few frames, not a second
  EXPECT_FALSE(flash.shown());
  run(0.3 - 5.0 / 60.0);  // 8 a second: shots at 0, 0.125 and 0.25 s
  holdFire(false);
  frames(1);
  EXPECT_GT(flash.shownFrom(), 0.24) << "each shot flashes anew";
  ASSERT_EQ(shotPositions.size(), 3u);
  EXPECT_EQ(shotPositions[0], p.view->position());
  EXPECT_EQ(shotRadii[0], 35.0f);
  EXPECT_EQ(told, (std::vector<AmmoCount>{{11, 24}, {10, 24}, {9, 24}})) << "once a shot";
  EXPECT_EQ(bang.voiceCount(), 3u) << "one shot sound each, overlapping";

  // A count set from outside is told at the next frame; putting the gun away and taking it up
  // again tells the count it is taken up with.
  gun.currentAmmo = 4;
  frames(1);
  gun.object().setActive(false);
  gun.object().setActive(true);
  EXPECT_EQ(told, (std::vector<AmmoCount>{{11, 24}, {10, 24}, {9, 24}, {4, 24}, {4, 24}}));
}

TEST_F(WeaponTest, APickupPutsItsGunInTheHandsAndOnlyTheHeldGunFires) {
  SceneObject& pistolObject = object("Pistol", p.view->position(), p.view);
  Weapon& pistol = pistolObject.addComponent<Weapon>();
  pistol.aim = *p.view;
  pistolObject.setActive(false);
  SceneObject& lying = box("PistolPickup", Vec3(0.0f, 0.5f, 3.0f), Vec3(1.0f));
  lying.getComponent<BoxCollider>()->setTrigger(true);
  auto& pickup = lying.addComponent<WeaponPickup>();
  pickup.weapon = pistol;
  frames(1);
  EXPECT_TRUE(p.rifle->inHands());

  // Walking into it takes it.
  input().setMove(Vec2(0.0f, 1.0f));
  run(1.0);
  input().setMove(Vec2(0.0f, 0.0f));
  EXPECT_TRUE(pickup.taken());
  EXPECT_FALSE(lying.activeSelf());
  EXPECT_EQ(p.hands->current(), &pistol);
  EXPECT_TRUE(pistolObject.activeInHierarchy());
  EXPECT_FALSE(p.rifle->object().activeSelf());

  holdFire(true);
  run(0.3);
  holdFire(false);
  EXPECT_GT(pistol.shotsFired(), 0);
  EXPECT_EQ(p.rifle->shotsFired(), 0);

  // A pickup of the rifle, called directly, switches back; one without a gun says so.
  SceneObject& rifleDrop = object("RifleDrop", Vec3(20.0f, 0.5f, 20.0f));
  auto& rifleDropPickup = rifleDrop.addComponent<WeaponPickup>();
  rifleDropPickup.weapon = *p.rifle;
  rifleDropPickup.pickUp();
  EXPECT_EQ(p.hands->current(), p.rifle);
  EXPECT_FALSE(pistolObject.activeSelf());
  auto& empty = object("Empty", kVecZero).addComponent<WeaponPickup>();
  empty.pickUp();
  EXPECT_TRUE(engine().log().contains("Weapon pickup 'Empty' has no gun to hand over"));
  EXPECT_FALSE(empty.taken());
}

}  // namespace
}  // namespace platform::test
