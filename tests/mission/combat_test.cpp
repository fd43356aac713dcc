// The player's gun in a mission (arming only what is owned, the level's ammunition as a magazine
// and a reserve, the reload button, the two automatic-fire controls, the pickups' refill) and the
// road from the kit's reports to the mission's counters and endings.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/preference_access.hpp"
#include "core/preferences.hpp"
#include "mission/game_manager.hpp"
#include "mission/kit_link.hpp"
#include "mission/level_gun_controller.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/kit/weapon_pickup.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"
#include "settings/player_settings.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

// Gun ids index the scene's lists from 0, so 0 to 2 have an entry here. Id 4 passes as an owned
// gun in start() and still finds none, which the test of an index outside the lists relies on.
constexpr int kGuns = 3;
// The order matters: index 0 is the picture for off and index 1 the one for on.
const std::array<std::string, 2> kAutoPictures = {"AutoOff", "AutoOn"};

// An enemy of our own: it raises its death once, as the enemies do.
class Dummy : public platform::Damageable {
 public:
  // Two shots of 25 use this up exactly: 50, 25, 0.
  float hp = 50.0f;
  void takeDamage(const platform::DamageInfo& hit) override {
    // A hit on a dead enemy stops here, before the event is raised, so one enemy can add only one
    // kill however often it is shot afterwards.
    if (hp <= 0.0f)
      return;
    hp = std::max(0.0f, hp - hit.amount);
    if (hp <= 0.0f)
      engine().system<platform::CombatEvents>().enemyDied.raise(Ref<SceneObject>(object()));
  }
  float health() const override { return hp; }
  float maxHealth() const override { return 50.0f; }
};

// What arm() built for the running scene. The gun and the pickup of one id share an index in the
// two vectors. arm() appends to them, so a test that starts several missions has to empty this
// struct between them.
struct Armoury {
  Ref<LevelGunController> controller;
  std::vector<Ref<platform::Weapon>> guns;
  std::vector<Ref<platform::WeaponPickup>> pickups;
  Ref<platform::Hands> hands;
  Ref<platform::PlayerBody> body;
  Ref<platform::Toggle> toggle;
  Ref<platform::Image> autoButton;
};

class CombatTest : public MissionTest {
 protected:
  // The fixture's gameplay scene with an armed player, three guns and their pickups, the gun
  // control and the link from the kit to the mission. Level rows carry `bullets`.
  // The gun chosen is owned unless `owned` is false.
  void start(int gunId, int bullets = 60, int level = 1, bool owned = true) {
    auto prefs = Preferences::Instance();
    prefs->GunId(gunId);
    // Gun 0 has no unlock field and needs none. With `owned` false the unlock fields stay as they
    // were and only the choice is stored.
    if (owned && gunId >= 1 && gunId <= 4) {
      // Only the chosen gun's field becomes 1; the other three are written back with their own
      // value. For gun 2, _gun2Unlock becomes 1 and guns 1, 3 and 4 keep theirs.
      prefs->_gun1Unlock = gunId == 1 ? 1 : prefs->_gun1Unlock;
      prefs->_gun2Unlock = gunId == 2 ? 1 : prefs->_gun2Unlock;
      prefs->_gun3Unlock = gunId == 3 ? 1 : prefs->_gun3Unlock;
      prefs->_gun4Unlock = gunId == 4 ? 1 : prefs->_gun4Unlock;
      prefs->Save();
    }
    GameplaySetup setup;
    // Every row gets the same number, so the ammunition does not depend on the level that is
    // played.
    for (levelDetails& row : setup.levels)
      row.bullets = bullets;
    setup.adjust = [this](GameplayScene& s) { arm(s); };
    prepare(setup);
    startMission(2, level);
  }

  void arm(GameplayScene& s) {
    platform::Engine& e = s.player->engine();
    SceneObject& player = *s.player;
    player.addComponent<platform::CharacterMover>(0.4f, 1.8f);
    player.addComponent<platform::PlayerHealth>();
    auto& body = player.addComponent<platform::PlayerBody>();
    // Nothing holds the player up in this setup; without gravity the eye keeps its height, and
    // shots aimed from a position computed earlier still meet their target.
    body.gravity = 0.0f;
    armoury_.body = body;
    SceneObject& view = player.createChild("View");
    // The test that counts kills adds the same 0.7 to the player's position to find the eye, so
    // the two values must change together.
    view.setLocalPosition(Vec3(0.0f, 0.7f, 0.0f));
    body.view = view;
    armoury_.hands = view.addComponent<platform::Hands>();

    SceneObject& control = e.createObject("GunControl");
    auto& guns = control.addComponent<LevelGunController>();
    armoury_.controller = guns;
    for (int k = 0; k < kGuns; ++k) {
      SceneObject& gun = view.createChild("Gun" + std::to_string(k));
      // All guns begin hidden, so a gun found active after the start is one the controller has
      // shown.
      gun.setActive(false);
      auto& weapon = gun.addComponent<platform::Weapon>();
      weapon.aim = view;
      // Shots go exactly along the view, which lets a test place a target by arithmetic.
      weapon.spread = 0.0f;
      // Guns and PickupsGuns are filled in the same pass because the controller uses one gun id
      // for both lists.
      guns.Guns.emplace_back(gun);
      armoury_.guns.emplace_back(weapon);
      SceneObject& lying = e.createObject("Pickup" + std::to_string(k));
      auto& pickup = lying.addComponent<platform::WeaponPickup>();
      pickup.weapon = weapon;
      guns.PickupsGuns.emplace_back(lying);
      armoury_.pickups.emplace_back(pickup);
    }
    auto& toggle = control.createChild("AutoAim").addComponent<platform::Toggle>();
    // The toggle reaches the controller by method name, so renaming AutoAimingFunction means
    // changing this string too.
    toggle.onValueChanged().bind(platform::Binding{guns, "AutoAimingFunction"});
    guns.AutoToggle = toggle;
    armoury_.toggle = toggle;
    guns.Image = kAutoPictures;
    auto& picture = control.createChild("AutoFireButton").addComponent<platform::Image>();
    picture.setPicture(kAutoPictures[0]);
    guns.AutoshootImage = picture;
    armoury_.autoButton = picture;

    s.manager->object().addComponent<KitLink>();
  }

  // The index is not checked, so `k` must be from 0 to kGuns - 1 and arm() must have run.
  platform::Weapon& gun(int k) { return *armoury_.guns[static_cast<std::size_t>(k)]; }
  GameManager& manager() { return *scene().manager; }
  LevelGunController& control() { return *armoury_.controller; }

  Armoury armoury_;
};

TEST_F(CombatTest, TheLevelsBulletsAreAMagazineLoadedAndTheRestInReserve) {
  struct Case {
    int bullets;
    platform::AmmoCount armed;  // with the gun's magazine of 30
  };
  // The magazine is filled first and the reserve takes what is left: 60 gives 30 and 30, 30 gives
  // 30 and 0, 12 gives 12 and 0. A negative number counts as no bullets at all.
  for (const Case c :
       {Case{60, {30, 30}}, Case{30, {30, 0}}, Case{12, {12, 0}}, Case{-5, {0, 0}}}) {
    SCOPED_TRACE(c.bullets);
    restart();
    // The references belong to the scene that restart() ended. Left in place, the new guns would
    // be appended behind them and gun(1) would still mean the old one.
    armoury_ = {};
    start(1, c.bullets);
    EXPECT_EQ(gun(1).maxAmmo, 30) << "the magazine is the gun's own";
    EXPECT_EQ(gun(1).ammo(), c.armed);
    // The upper limit of the reserve is the amount the level grants, so it is 0 for a level with
    // 12 bullets.
    EXPECT_EQ(gun(1).maxReserve, c.armed.reserve);
  }
}

TEST_F(CombatTest, TheChosenGunIsShownLoadedAndInTheHandsAThirdOfASecondOn) {
  start(2, 60);
  platform::Weapon& chosen = gun(2);
  // The gun is shown and loaded as soon as the mission has started, before any further frame; only
  // the pickup waits.
  EXPECT_TRUE(chosen.object().activeSelf());
  EXPECT_FALSE(gun(0).object().activeSelf());
  EXPECT_EQ(chosen.ammo(), (platform::AmmoCount{30, 30}));
  EXPECT_EQ(control().WeaponScrpt.get(), &chosen);

  const auto first =
      firstTimes({{"picked up", [&] { return armoury_.pickups[2]->taken(); }},
                  {"in the hands", [&] { return armoury_.hands->current() == &chosen; }},
                  {"another picked up",
                   [&] { return armoury_.pickups[0]->taken() || armoury_.pickups[1]->taken(); }}},
                 1.0);
  // Taking the pickup is what puts the gun in the hands, so both are expected in the same frame. A
  // condition that is not met within the second watched is reported as -1.
  EXPECT_NEAR(first.at("picked up"), 0.3, kFrame / 2);
  EXPECT_NEAR(first.at("in the hands"), 0.3, kFrame / 2);
  EXPECT_EQ(first.at("another picked up"), -1.0);
}

TEST_F(CombatTest, AGunChosenButNeverBoughtIsNotArmed) {
  // The gun shop stores the gun looked at last, bought or not: the free gun goes to the mission.
  start(2, 60, 1, /*owned=*/false);
  EXPECT_FALSE(gun(2).object().activeSelf());
  EXPECT_TRUE(gun(0).object().activeSelf());
  EXPECT_EQ(control().WeaponScrpt.get(), &gun(0));
  EXPECT_EQ(countLines("The chosen gun 2 is not owned; gun 0 is used instead"), 1u);
  // Runs past the 0.3 s after which the pickup is taken, so that the hands hold the gun.
  runUntil(0.5);
  EXPECT_EQ(armoury_.hands->current(), &gun(0));
}

TEST_F(CombatTest, TheReloadButtonReloadsFromTheReserveAndNeverRefillsIt) {
  // 45 bullets make a full magazine of 30 and a reserve of 15.
  start(1, 45);
  runUntil(0.5);
  platform::Weapon& held = gun(1);
  // A reload of one second is over within the 1.1 s waited below.
  held.reloadTime = 1.0f;
  held.currentAmmo = 7;  // 15 in reserve
  control().ReloadOrBulletsFunction();
  EXPECT_TRUE(held.reloading());
  runUntil(now() + 1.1);
  // The magazine has room for 23 more, but only 15 are in reserve: 7 + 15 = 22, and the reserve is
  // empty.
  EXPECT_EQ(held.ammo(), (platform::AmmoCount{22, 0}));
  // The reserve is spent: the button can move nothing more.
  held.currentAmmo = 3;
  control().ReloadOrBulletsFunction();
  EXPECT_FALSE(held.reloading());
  runUntil(now() + 1.1);
  EXPECT_EQ(held.ammo(), (platform::AmmoCount{3, 0}));
}

TEST_F(CombatTest, TheReloadButtonPutsTheArmedGunBackInTheHandsAndReloadsIt) {
  start(1, 45);
  runUntil(0.5);
  gun(1).currentAmmo = 7;
  armoury_.hands->equip(gun(0));  // a gun taken from the ground meanwhile
  control().ReloadOrBulletsFunction();
  // Times count from the press of the button.
  mark();
  const auto first =
      firstTimes({{"back in the hands", [&] { return armoury_.hands->current() == &gun(1); }},
                  {"reloading", [&] { return gun(1).reloading(); }}},
                 1.0);
  EXPECT_NEAR(first.at("back in the hands"), 0.3, kFrame / 2);
  // The reload cannot start before the gun is held again, so it begins in the frame in which the
  // gun returns, 0.3 s after the press.
  EXPECT_NEAR(first.at("reloading"), 0.3, kFrame / 2);
}

TEST_F(CombatTest, TheAutomaticFireButtonAndTheAutoAimToggleShareTheGunsFlag) {
  start(0);
  platform::Weapon& held = gun(0);
  struct Step {
    const char* action;
    bool autoFire;      // the button's state
    bool flag;          // the gun's flag
    const char* shown;  // the button's picture
  };
  // Two states are followed here. The button flips its own state and copies it to the gun; the
  // toggle writes the gun's flag alone. After "toggle off" the button is still on, so the next
  // press turns it off and the flag stays false.
  const std::vector<Step> steps = {
      {"button", true, true, "AutoOn"},      {"button", false, false, "AutoOff"},
      {"button", true, true, "AutoOn"},      {"toggle on", true, true, "AutoOn"},
      {"toggle off", true, false, "AutoOn"},  // the toggle wins; the button still reads on
      {"button", false, false, "AutoOff"},   {"toggle on", false, true, "AutoOff"},
  };
  for (const Step& s : steps) {
    const std::string action = s.action;
    if (action == "button")
      control().AutoFiring();
    else
      armoury_.toggle->setIsOn(action == "toggle on");
    EXPECT_EQ(control().AutoFire, s.autoFire) << action;
    EXPECT_EQ(held.autoFire, s.flag) << action;
    EXPECT_EQ(armoury_.autoButton->picture(), s.shown) << action;
  }
}

TEST_F(CombatTest, AGunIndexOutsideTheListsIsAnErrorAndArmsNothing) {
  start(4);  // owned, but the scene carries three guns
  // Waits past 0.3 s, since a pickup taken by mistake would only show then.
  runUntil(0.5);
  EXPECT_EQ(countLines("LevelGunController.Guns has no entry for gun 4"), 1u);
  for (int k = 0; k < kGuns; ++k) {
    EXPECT_FALSE(gun(k).object().activeSelf()) << k;
    EXPECT_FALSE(armoury_.pickups[static_cast<std::size_t>(k)]->taken()) << k;
  }
  control().AutoFiring();  // no gun to set: a line, no crash
  EXPECT_EQ(countLines("LevelGunController has no gun to set automatic fire on"), 1u);
}

TEST_F(CombatTest, KillsAndHeadShotsOfTheKitReachTheMissionsCounters) {
  start(0);
  runUntil(0.5);
  SceneObject& player = *scene().player;
  const Vec3 eye = player.position() + Vec3(0.0f, 0.7f, 0.0f);
  // Yaw 0 looks along +z, towards the first enemy.
  armoury_.body->setLook(0.0f, 0.0f);
  // Two enemies ahead: one met in the head zone, one in the body, each killed by two shots.
  auto enemy = [&](const std::string& name, Vec3 at, bool headAtEye) {
    SceneObject& o = engine().createObject(name);
    o.setPosition(at);
    // The body's centre is 0.8 below the eye. With 1.4 as the whole height, its top ends 0.1 below
    // the line of fire, so a level shot passes over it and meets only the head.
    o.addComponent<platform::CapsuleCollider>(0.4f, 1.4f);
    o.addComponent<Dummy>();
    if (headAtEye) {
      SceneObject& head = o.createChild(name + "Head");
      head.setLocalPosition(Vec3(0.0f, 0.8f, 0.0f));
      head.addComponent<platform::SphereCollider>(0.2f);
      head.addComponent<platform::HitBox>().zone = platform::HitZone::Head;
    }
    return Ref<SceneObject>(o);
  };
  enemy("Sniper", eye + Vec3(0.0f, -0.8f, 10.0f), true);
  gun(0).damage = 25.0f;
  // With no bonus for the head each hit takes 25 of the 50, so the enemy needs two shots and both
  // can be counted as head shots.
  gun(0).headShotFactor = 1.0f;
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_TRUE(gun(0).fire());
    // The pause lets the gun become ready again; otherwise the next fire() could return false and
    // stop the test.
    runUntil(now() + 0.2);
  }
  // The first hit counts although it does not kill: two head shots, one death.
  EXPECT_EQ(manager().HeadShotCount, 2);
  EXPECT_EQ(manager().dieCount, 1);
  EXPECT_EQ(textOf(manager().KillText), "1");

  // Dummy does not remove itself when it dies, so this one stands behind the player, where the
  // first cannot block the shot.
  enemy("Grunt", eye + Vec3(0.0f, 0.0f, -10.0f), false);
  armoury_.body->setLook(180.0f, 0.0f);
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_TRUE(gun(0).fire());
    runUntil(now() + 0.2);
  }
  EXPECT_EQ(manager().dieCount, 2);
  EXPECT_EQ(manager().HeadShotCount, 2) << "a body hit is no head shot";
}

TEST_F(CombatTest, ThePlayersDeathEndsTheMissionOnce) {
  start(0);
  runUntil(0.5);
  auto& health = *scene().player->getComponent<platform::PlayerHealth>();
  platform::DamageInfo blow;
  // One blow has to be enough to kill; the second then falls on a player who is already dead.
  blow.amount = 150.0f;
  health.takeDamage(blow);
  health.takeDamage(blow);
  EXPECT_TRUE(manager().isOver);
  mark();
  const auto first = firstTimes({{"game over", [&] { return shown(manager().pnGameOver); }}}, 2.0);
  EXPECT_NEAR(first.at("game over"), 1.5, kFrame);
}

TEST_F(CombatTest, TheBodyTurnsWithTheStoredAimSensitivity) {
  struct Case {
    bool stored;
    int percent;
    float sensitivity;
    bool errorLine;
  };
  // The stored percentage is divided by 100 and held between 0.1 and 3.0: 250 gives 2.5, 900 gives
  // 3.0 and -40 gives 0.1. Exactly 10 is the lower limit and draws no complaint; with nothing
  // stored the value is 1.0.
  for (const Case& c :
       {Case{false, 0, 1.0f, false}, Case{true, 250, 2.5f, false}, Case{true, 10, 0.1f, false},
        Case{true, 900, 3.0f, true}, Case{true, -40, 0.1f, true}}) {
    SCOPED_TRACE(c.percent);
    restart();
    if (c.stored)
      preferenceStore(engine()).setInt(kAimSensitivityKey, c.percent);
    start(0);
    EXPECT_FLOAT_EQ(engine().system<platform::Input>().aimSensitivity(), c.sensitivity);
    std::size_t complaints = 0;
    // Only errors that name the preference key are counted, so other lines in the log do not
    // disturb the result.
    for (const platform::LogLine& line : engine().log().lines())
      complaints += line.level == platform::LogLevel::Error &&
                    line.text.find(kAimSensitivityKey) != std::string::npos;
    EXPECT_EQ(complaints, c.errorLine ? 1u : 0u);
  }
}

}  // namespace
}  // namespace game::test
