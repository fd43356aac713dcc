// The mission's small interactions: bomb defusal, the health and ammunition pickup, the fence's
// damage and pulse, body removal, the pain overlay, the trigger that switches on another, and the
// squad hand-over.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "mission/bomb_difuse_script.hpp"
#include "mission/edge_climb_trigger_activate.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/fence_fader_script.hpp"
#include "mission/game_manager.hpp"
#include "mission/pain_fade.hpp"
#include "mission/player_damage_script.hpp"
#include "mission/player_health_or_amo_script.hpp"
#include "mission/remove_body.hpp"
#include "mission/squad_member_setter.hpp"
#include "platform/ai/squad.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/minimap/minimap.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/image.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;
using platform::Vec3;

// Somewhere far from everything the fixture places.
const Vec3 kAway{200.0f, 0.0f, 200.0f};

// Looks, in the frame of the defusal and before the bomb goes at its end, whether the bomb's
// marker was already taken off the map.
class MarkerWatch : public platform::Component {
 public:
  platform::Ref<platform::MinimapMarker> marker;
  bool* removedWhileBombStood = nullptr;  // the test's own variable: outlives the bomb

 protected:
  // The reference is tested first because it turns empty once the bomb and its marker are
  // destroyed. A marker that only vanished together with its bomb therefore leaves the flag false.
  void onUpdate() override {
    if (marker && marker->removed())
      *removedWhileBombStood = true;
  }
};

// The tests count physics steps where contact with a trigger matters and game time where a delay
// does. Call start() before the accessors: they dereference the scene, its player and its
// components without a check.
class HazardsTest : public MissionTest {
 protected:
  // Mode 3 (bombs) at level 1 with 3 bombs, a player that takes damage and heals, and the
  // spawner's defusal bar on its panel.
  void start(int bombs = 3) {
    GameplaySetup setup;
    // Each level row gets the same number, so the total on the counter does not depend on which
    // level is started.
    for (levelDetails& row : setup.levels)
      row.noOfBombs = bombs;
    // Runs on the gameplay scene as it is built, so it has to be handed to prepare() before the
    // mission starts.
    setup.adjust = [](GameplayScene& s) {
      SceneObject& player = *s.player;
      player.addComponent<platform::CharacterMover>(0.4f, 1.8f);
      player.addComponent<platform::PlayerHealth>();
      player.addComponent<PlayerDamageScript>();
      SceneObject& panel = player.engine().createObject("DefusePanel");
      // The bar hangs under a hidden panel, which is why barShown() asks for activity in the
      // hierarchy: the image's own active flag would say nothing about the panel.
      panel.setActive(false);
      SceneObject& image = *s.spawner->BombImage;
      image.setParent(&panel);
      image.addComponent<platform::Image>().setFillAmount(0.0f);
    };
    prepare(setup);
    startMission(3, 1);
    // Parks the player outside the volumes the tests are about to place, so that contact begins
    // only with a later moveTo().
    moveTo(kAway);
  }
  SceneObject& player() { return *scene().player; }
  GameManager& manager() { return *scene().manager; }
  platform::PlayerHealth& health() { return *player().getComponent<platform::PlayerHealth>(); }
  platform::Image& bar() { return *scene().spawner->BombImage->getComponent<platform::Image>(); }
  bool barShown() { return bar().object().activeInHierarchy(); }
  // Takes a point on the ground and lifts the player by 0.9, half of the 1.8 given to the mover.
  void moveTo(Vec3 at) { player().setPosition(at + Vec3(0.0f, 0.9f, 0.0f)); }

  platform::PhysicsWorld& world() { return engine().system<platform::PhysicsWorld>(); }
  void steps(std::uint64_t n) {
    // Waits for a step count instead of running n frames, since a frame need not hold exactly one
    // physics step. From step 10, steps(60) runs frames until the count reaches 70.
    const std::uint64_t target = world().stepCount() + n;
    while (world().stepCount() < target)
      engine().runFrame();
  }

  // A trigger box tagged `tag` standing on the ground at `at`.
  SceneObject& volume(const char* name, Vec3 at, const char* tag = "",
                      SceneObject* parent = nullptr) {
    SceneObject& o = engine().createObject(name, parent);
    // The box is 2 on a side, so raising its centre by 1 puts its underside on the ground.
    o.setPosition(at + Vec3(0.0f, 1.0f, 0.0f));
    o.setTag(tag);
    o.addComponent<platform::BoxCollider>(Vec3(2.0f)).setTrigger(true);
    return o;
  }
  SceneObject& bomb(const char* name, Vec3 at) {
    // Bombs are made children of the spawner's object, where the mission keeps its own.
    SceneObject& b = volume(name, at, "", &scene().spawner->object());
    b.addComponent<BombDifuseScript>();
    return b;
  }
  platform::DamageInfo hit(float amount) {
    platform::DamageInfo d;
    d.amount = amount;
    return d;
  }
};

TEST_F(HazardsTest, AHundredStepsAtABombDefuseItAndLeavingEarlyStartsOver) {
  start();
  const Vec3 at{30.0f, 0.0f, 0.0f};
  // Held as a Ref because the object is destroyed at the end of the test; a plain reference would
  // dangle by the last check.
  platform::Ref<SceneObject> first = bomb("BombOne", at);
  auto& marker = first->addComponent<platform::MinimapMarker>(platform::MarkerKind::Bomb, "bomb",
                                                              platform::kColorWhite);
  bool markerRemoved = false;
  auto& watch = engine().createObject("Watch").addComponent<MarkerWatch>();
  watch.marker = marker;
  watch.removedWhileBombStood = &markerRemoved;
  // One step with the player still away, so the new components are running before the visit
  // begins.
  steps(1);

  moveTo(at);
  steps(60);
  EXPECT_TRUE(barShown());
  // Each step inside adds a hundredth, so 60 steps fill 0.60 of the bar.
  EXPECT_NEAR(bar().fillAmount(), 0.60f, 1e-4f);

  moveTo(kAway);
  steps(1);
  EXPECT_FALSE(barShown());
  EXPECT_EQ(bar().fillAmount(), 0.0f);

  moveTo(at);
  // With the 60 steps of the first visit kept, the bomb would go after 40 more. Reaching 0.99 here
  // shows that leaving set the count back to zero.
  steps(99);
  EXPECT_NEAR(bar().fillAmount(), 0.99f, 1e-4f);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(manager().BombCount, 0);
  EXPECT_FALSE(markerRemoved);

  steps(1);  // the hundredth step of this visit
  EXPECT_TRUE(markerRemoved) << "off the map at once, not with the bomb at the frame's end";
  EXPECT_TRUE(engine().system<platform::Minimap>().markers().empty());
  EXPECT_EQ(manager().BombCount, 1);
  EXPECT_EQ(textOf(manager().RemainingBombs), "1");
  EXPECT_FALSE(barShown());
  EXPECT_EQ(bar().fillAmount(), 0.0f);
  EXPECT_FALSE(first) << "removed from the spawner's children";
}

TEST_F(HazardsTest, EachBombCountsOnceAndTheCounterShowsTheDefusedOfTheTotal) {
  start(3);
  const Vec3 a{30.0f, 0.0f, 0.0f};
  const Vec3 b{30.0f, 0.0f, 10.0f};
  bomb("BombA", a);
  bomb("BombB", b);
  steps(1);
  // One bomb after the other, with the player taken away in between so that each visit gets its
  // own full hundred steps.
  for (Vec3 at : {a, b}) {
    moveTo(at);
    steps(100);
    moveTo(kAway);
    steps(2);
  }
  // Two of the three bombs are defused. RemainingBombs shows that 2, counting up, and not the one
  // that is left.
  EXPECT_EQ(manager().BombCount, 2);
  EXPECT_EQ(textOf(manager().RemainingBombs), "2");
  EXPECT_EQ(textOf(manager().TotatlNoOfBombs), "3");
}

TEST_F(HazardsTest, AHealthPickupSoundsHealsRefillsTheReserveAndGoesHalfASecondLater) {
  struct Case {
    float hitPointsBefore;
    float hitPointsAfter;
    int reserveBefore;  // of the 60 the gun was given; a pickup brings it back to 60
  };
  // A pickup heals 20 but stops at 100: 50 becomes 70, 90 becomes 100 and a full 100 stays. The
  // last row also starts with a full reserve, and the pickup is used up all the same.
  for (const Case& c : {Case{90.0f, 100.0f, 5}, Case{50.0f, 70.0f, 0}, Case{100.0f, 100.0f, 60}}) {
    SCOPED_TRACE(c.hitPointsBefore);
    // Starts over for each row, so no pack, gun or sound from the row before is left in the scene.
    restart();
    start();
    // Registered under the name that setClip() uses below. At two seconds it is still sounding
    // when isPlaying() is checked.
    engine().system<platform::Audio>().addClip(platform::AudioClip::silent("pickup", 2.0));
    health().hitPoints = c.hitPointsBefore;
    SceneObject& view = player().createChild("View");
    auto& hands = view.addComponent<platform::Hands>();
    auto& gun = view.createChild("Gun").addComponent<platform::Weapon>();
    gun.setAmmunition(12, 60);
    hands.equip(gun);
    // Lowered only after setAmmunition() has given the gun its 60, so the refill has a full amount
    // to return to.
    gun.reserveAmmo = c.reserveBefore;
    SceneObject& pack = engine().createObject("HealthPack");
    pack.setPosition(Vec3(30.0f, 0.0f, 0.0f));
    // The trigger is a child of the pack. Watching the pack and not the zone shows that the whole
    // pickup goes.
    SceneObject& zone = volume("HealthZone", Vec3(30.0f, 0.0f, 0.0f), "", &pack);
    auto& sound = zone.addComponent<platform::SoundSource>();
    // With play on awake off, a sound heard below can only come from the pickup.
    sound.setPlayOnAwake(false);
    sound.setClip("pickup");
    zone.addComponent<PlayerHealthOrAmoScript>();
    platform::Ref<SceneObject> packRef(pack);
    steps(1);

    moveTo(Vec3(30.0f, 0.0f, 0.0f));
    steps(1);
    // Time for runUntil() counts from here, the step of the pickup; 0.45 and 0.55 bracket the half
    // second.
    mark();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(health().hitPoints, c.hitPointsAfter);
    EXPECT_EQ(gun.ammo(), (platform::AmmoCount{12, 60}));
    runUntil(0.45);
    EXPECT_TRUE(packRef);
    runUntil(0.55);
    EXPECT_FALSE(packRef) << "the whole pickup is used up";
    // The player has stood in the zone all this time, yet was healed only once.
    EXPECT_FLOAT_EQ(health().hitPoints, c.hitPointsAfter);
  }
}

TEST_F(HazardsTest, EveryEntryIntoTheFenceHurtsTwentyAndStayingHurtsNoMore) {
  start();
  const Vec3 at{30.0f, 0.0f, 0.0f};
  volume("Fence", at, "Fence");
  volume("Bush", Vec3(40.0f, 0.0f, 0.0f), "Untagged");
  steps(1);
  struct Visit {
    Vec3 where;
    std::uint64_t stepsInside;
    float hitPointsAfter;
  };
  // From 100 the first visit leaves 80 after 50 steps, and a single step inside costs the same 20.
  // The bush is a trigger too but lacks the fence's tag, so it costs nothing.
  for (const Visit& v : {Visit{at, 50, 80.0f}, Visit{at, 1, 60.0f},
                         Visit{Vec3(40.0f, 0.0f, 0.0f), 10, 60.0f}, Visit{at, 20, 40.0f}}) {
    moveTo(v.where);
    steps(v.stepsInside);
    // The steps outside end the contact; without them the next visit to the fence would not be a
    // new entry.
    moveTo(kAway);
    steps(2);
    EXPECT_FLOAT_EQ(health().hitPoints, v.hitPointsAfter) << v.where.x;
  }
  EXPECT_TRUE(health().lastHit().melee);
}

TEST_F(HazardsTest, ThePainOverlayGoesOneSecondAfterTheFirstHitEvenWhenASecondCameBetween) {
  start();
  SceneObject& overlay = engine().createObject("PainOverlay");
  overlay.setActive(false);
  auto& fade = engine().createObject("Pain").addComponent<PainFade>();
  fade.painFadeObj = overlay;
  // PainFade gets its first frame before the clock is marked and the first hit lands.
  engine().runFrame();
  mark();
  health().takeDamage(hit(5.0f));
  EXPECT_TRUE(overlay.activeSelf());
  runUntil(0.5);
  health().takeDamage(hit(5.0f));
  // Each hit brings its own hide one second later, here at 1.0 s and 1.5 s; the second hit does
  // not put off the first hide. The margins of a frame or so keep the checks clear of the very
  // frame in which it happens.
  runUntil(1.0 - 1.5 * kFrame);
  EXPECT_TRUE(overlay.activeSelf());
  runUntil(1.0 + kFrame / 2);
  EXPECT_FALSE(overlay.activeSelf()) << "hidden by the first call";
  // The second call hides it again at 1.5 s, whatever came between.
  overlay.setActive(true);
  runUntil(1.5 + kFrame / 2);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(HazardsTest, TheFencePulsesItsSharedMaterialFrameByFrame) {
  start();
  // The test and the pulse share this one material, so what the script writes is read back here
  // directly.
  auto material = std::make_shared<platform::Material>();
  material->setColor({0.2f, 0.9f, 0.3f, 1.0f});
  auto& pulse = engine().createObject("FenceA").addComponent<FenceFaderScript>();
  pulse.enemyMaterial = material;
  std::vector<float> alphas;
  float highest = 0.0f;
  for (int f = 0; f < 24; ++f) {
    engine().runFrame();
    alphas.push_back(material->color().a);
    // The script's field is followed apart from the material: it is seen to reach 1, while the
    // material's alpha stays at 0.9 or below.
    highest = std::max(highest, pulse.alphavalue);
  }
  // Set to 0.4 at start and lowered in the same first frame; down to 0.2, then up: the frame
  // that reaches 1 turns round at once, so the fence shows 0.9 twice and never quite 1.
  const std::vector<float> expected = {0.3f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                                       0.9f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f,
                                       0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  // Stops the test on a mismatch, as the loop below indexes both lists by the same count.
  ASSERT_EQ(alphas.size(), expected.size());
  for (std::size_t i = 0; i < alphas.size(); ++i)
    EXPECT_NEAR(alphas[i], expected[i], 1e-4f) << "frame " << i;
  EXPECT_NEAR(material->color().g, 0.9f, 1e-6f) << "only the alpha changes";
  EXPECT_NEAR(highest, 1.0f, 1e-4f);
  EXPECT_NEAR(pulse.alphavalue, 0.9f, 1e-4f);
}

TEST_F(HazardsTest, ABodyGoesTwoSecondsAfterItAppearsOrTakesItsParentWithIt) {
  start();
  SceneObject& corpse = engine().createObject("Corpse");
  corpse.addComponent<RemoveBody>();
  SceneObject& rig = engine().createObject("Rig");
  SceneObject& ragdoll = rig.createChild("Ragdoll");
  auto& parented = ragdoll.addComponent<RemoveBody>();
  parented.IsParent = true;
  // Removing the rig takes the ragdoll under it along, so the rig is what gets watched.
  parented.parentObj = rig;
  SceneObject& orphan = engine().createObject("Orphan");
  orphan.addComponent<RemoveBody>().IsParent = true;  // no parent object set
  // Taken while all three objects exist; the plain references above must not be used once the
  // bodies are gone.
  platform::Ref<SceneObject> a(corpse), b(rig), c(orphan);
  engine().runFrame();  // the bodies start
  // The two seconds run from the start of the bodies, so the clock is marked after that frame.
  mark();
  runUntil(2.0 - 1.5 * kFrame);
  EXPECT_TRUE(a && b && c);
  runUntil(2.0 + 2 * kFrame);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_EQ(
      countLines("RemoveBody on 'Orphan' has IsParent set but no parentObj; removing the body "
                 "itself"),
      1u);
}

TEST_F(HazardsTest, ATriggerSwitchesOnTheNextAndASquadGoesToItsCaptain) {
  start();
  SceneObject& ledge = engine().createObject("Ledge");
  auto& climb = ledge.addComponent<platform::BoxCollider>(Vec3(1.0f));
  climb.setTrigger(true);
  // Off to begin with, so that only the other trigger can have switched it on.
  climb.setEnabled(false);
  SceneObject& near = volume("NearLedge", Vec3(30.0f, 0.0f, 0.0f));
  near.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = climb;
  steps(1);
  EXPECT_FALSE(climb.enabled());
  moveTo(Vec3(30.0f, 0.0f, 0.0f));
  steps(1);
  EXPECT_TRUE(climb.enabled());

  auto& captain = engine().createObject("Captain").addComponent<platform::SquadCaptain>();
  auto& own = engine().createObject("OldFollower").addComponent<platform::SquadFollower>();
  // The captain already has a follower, so the final size of 2 shows that the squad is replaced
  // and not added to, which would give 3.
  captain.setSquad({platform::Ref<platform::SquadFollower>(own)});
  auto& f1 = engine().createObject("F1").addComponent<platform::SquadFollower>();
  auto& f2 = engine().createObject("F2").addComponent<platform::SquadFollower>();
  SceneObject& setterObject = engine().createObject("Squad");
  // Hidden while captain and members are filled in; otherwise the setter could start with empty
  // fields.
  setterObject.setActive(false);
  auto& setter = setterObject.addComponent<SquadMemberSetter>();
  setter.captain = captain;
  setter.squadMembers = {f1, f2};
  setterObject.setActive(true);  // created now
  const auto squad = captain.squad();
  // Stops here on a wrong size, before the two entries are read. Their order must be the one in
  // squadMembers.
  ASSERT_EQ(squad.size(), 2u);
  EXPECT_EQ(squad[0].get(), &f1);
  EXPECT_EQ(squad[1].get(), &f2);
}

}  // namespace
}  // namespace game::test
