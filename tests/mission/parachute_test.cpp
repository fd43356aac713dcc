// The parachute insertion: the button and the zones that open it, the fade zone, the landing and
// the hand-over a second after touch-down.

#include <gtest/gtest.h>

#include <string>

#include "cinematics/fader.hpp"
#include "core/nyx_game_manager.hpp"
#include "mission/game_manager.hpp"
#include "mission/parachut_system.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/control_group.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

// Drops a body with a parachute component onto a ground box and records when each step of the
// insertion happens. start() begins a mode 2 mission, hangs the component on the chosen player's
// holder, wires it to freshly made objects and, on request, adds the two trigger zones. The tests
// then press the mission's button or let the body fall, and compare the first time each condition
// holds. The expected times follow from the heights set in start(), so a changed height or box
// size changes them too.
class ParachuteTest : public MissionTest {
 protected:
  // The chosen player's (index 1) falling body 12 m up, the parachute zone from 8 to 10 m, the
  // fade zone from 3 to 5 m and the ground's top at 0, far from the fixture's objects.
  void start(bool zones) {
    startMission(2, 1);
    SceneObject& holder = *scene().parachutes[1];
    // The box is 1.8 m high and centred on the holder, so its bottom starts at 12 - 0.9 = 11.1 m.
    holder.setPosition(kAt + Vec3(0.0f, 12.0f, 0.0f));
    holder.addComponent<platform::BoxCollider>(Vec3(0.6f, 1.8f, 0.6f));
    auto& body = holder.addComponent<platform::RigidBody>();
    // Without rotation the box stays upright and its bottom stays 0.9 m below the centre, as the
    // fall times assume.
    body.setFreezeRotation(true);
    anm = holder.addComponent<platform::Animator>(std::vector<std::string>{"jump"});
    // Set beforehand so that the opening can be seen to clear it.
    anm->setBool("jump", true);
    chute = holder.addComponent<Parachut_system>();
    chute->player = body;
    chute->Anm = anm;
    chute->fader = scene().fader->object();
    parachute = object("Canopy", false);
    button = object("BtnOpenParachute", true);
    heli = &object("Helicopter", true);
    hud = &object("CanvasPlayer", true);
    // Starts invisible, so the alpha of 1 after the hand-over must come from the hand-over.
    hud->addComponent<platform::ControlGroup>().setAlpha(0.0f);
    // These two start hidden and the helicopter shown, each the opposite of the state the tests
    // wait for.
    spawning = &object("SpawnPointScript", false);
    fence = &object("FenceEnvironment", false);
    chute->parachute = *parachute;
    chute->button = *button;
    chute->Heli = *heli;
    chute->CanvasPlayer = *hud;
    chute->SpawnPointScriptObj = *spawning;
    chute->FenceEnvironment = *fence;

    SceneObject& ground = engine().createObject("Ground");
    // The box is 1 m high, so a centre at -0.5 puts its top at 0.
    ground.setPosition(kAt + Vec3(0.0f, -0.5f, 0.0f));
    ground.addComponent<platform::BoxCollider>(Vec3(20.0f, 1.0f, 20.0f));
    if (zones) {
      // Each zone box is 2 m high: a centre at 9 covers 8 to 10 m, a centre at 4 covers 3 to 5 m.
      zone("ParachuteZone", 9.0f, "Parachute");
      zone("FadeZone", 4.0f, "Fade");
    }
    // The new objects go through one frame before the mark; the expected fall times count from
    // about here.
    engine().runFrame();
    mark();
  }
  SceneObject& object(const std::string& name, bool active) {
    SceneObject& o = engine().createObject(name);
    o.setActive(active);
    return o;
  }
  void zone(const std::string& name, float height, const std::string& tag) {
    SceneObject& o = engine().createObject(name);
    o.setPosition(kAt + Vec3(0.0f, height, 0.0f));
    o.setTag(tag);
    o.addComponent<platform::BoxCollider>(Vec3(20.0f, 2.0f, 20.0f)).setTrigger(true);
  }
  platform::RigidBody& body() { return *chute->player; }
  float hudAlpha() { return hud->getComponent<platform::ControlGroup>()->alpha(); }

  const Vec3 kAt{0.0f, 0.0f, 500.0f};
  Ref<Parachut_system> chute;
  Ref<platform::Animator> anm;
  // The landing removes the canopy and the button, and a Ref then tests false. The objects below
  // are merely shown or hidden, so plain pointers serve for them.
  Ref<SceneObject> parachute;
  Ref<SceneObject> button;
  SceneObject* heli = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* spawning = nullptr;
  SceneObject* fence = nullptr;
};

TEST_F(ParachuteTest, TheMissionsButtonOpensTheChosenPlayersParachuteAndTwiceChangesNothing) {
  // Without zones, nothing but the button can open the parachute during the presses.
  start(false);
  for (int press = 0; press < 2; ++press) {
    ui().pressButton("PnGamePlay/BtnParachute");
    EXPECT_FLOAT_EQ(body().drag(), 3.0f) << press;
    EXPECT_TRUE(parachute->activeSelf()) << press;
    EXPECT_FALSE(anm->getBool("jump")) << press;
    EXPECT_TRUE(button) << "the button stays until the landing";
  }
}

TEST_F(ParachuteTest, TheZonesOpenTheParachuteTakeTheButtonAwayAndFadeToTheFence) {
  start(true);
  // The canopy is gone after the landing while the polling may go on, so its Ref is tested before
  // it is used.
  const auto first =
      firstTimes({{"open", [&] { return parachute && parachute->activeSelf(); }},
                  {"button gone", [&] { return !button; }},
                  {"slowed", [&] { return body().drag() == 3.0f; }},
                  {"faded", [&] { return scene().faderAnimator->getBool(kFadeInParameter); }},
                  {"fence shown", [&] { return fence->activeSelf(); }},
                  {"landed", [&] { return chute->landed(); }}},
                 15.0);
  // The body's bottom falls freely from 11.1 m to the zone's top at 10 m: about 0.47 s.
  EXPECT_NEAR(first.at("open"), 0.47, 0.05);
  // The button leaves at the end of a frame, so its absence may be seen one frame after the
  // opening; the 0.47 s above is sqrt(2 * 1.1 / 9.81).
  EXPECT_NEAR(first.at("button gone"), first.at("open"), kFrame * 1.5);
  EXPECT_EQ(first.at("slowed"), first.at("open"));
  // Fatal, because a step that never happens is reported as -1 and would spoil the differences
  // below.
  ASSERT_GT(first.at("faded"), first.at("open"));
  EXPECT_EQ(first.at("fence shown"), first.at("faded"));
  // From the fade zone's top at 5 m, a speed near 3.27 m/s gives about 1.5 s; the bound of 1 s
  // leaves room for a faster entry.
  ASSERT_GT(first.at("landed"), first.at("faded"));
  // Under the canopy the fall tends to 9.81 / 3 m/s: the last 5 m take well over a second.
  EXPECT_GT(first.at("landed") - first.at("faded"), 1.0);
}

TEST_F(ParachuteTest, LandingStopsTheBodyAndASecondLaterHandsTheMissionOver) {
  start(false);  // never opened: the landing is the same
  const auto first = firstTimes({{"landed", [&] { return chute->landed(); }},
                                 {"kinematic", [&] { return body().isKinematic(); }},
                                 {"canopy and button gone", [&] { return !button && !parachute; }},
                                 {"display shown", [&] { return hudAlpha() == 1.0f; }},
                                 {"spawning shown", [&] { return spawning->activeSelf(); }},
                                 {"helicopter away", [&] { return !heli->activeSelf(); }},
                                 {"body away", [&] { return !chute->object().activeSelf(); }}},
                                4.0);
  // 12 m of free fall (the box's bottom starts 11.1 m up): about 1.5 s.
  const double landed = first.at("landed");
  EXPECT_NEAR(landed, 1.5, 0.1);
  // The stop belongs to the landing itself, so both must be seen in the same frame, without
  // tolerance.
  EXPECT_EQ(first.at("kinematic"), landed);
  EXPECT_NEAR(first.at("canopy and button gone"), landed, kFrame * 1.5);
  for (const char* step : {"display shown", "spawning shown", "helicopter away", "body away"})
    EXPECT_NEAR(first.at(step), landed + 1.0, kFrame * 1.5) << step;
  // Opening sets the drag to 3, so 0 shows that the landing did not open the parachute on its way.
  EXPECT_FLOAT_EQ(body().drag(), 0.0f);
}

}  // namespace
}  // namespace game::test
