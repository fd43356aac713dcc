// The order and the conditions in which components get their lifecycle hooks, and when
// destroyed objects and components actually go.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/template.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using LifecycleTest = EngineTest;

// Gives the position of the first match, or -1 when the line is absent. As -1 sorts before all
// real positions, callers must rule it out before comparing order, or a missing hook could pass as
// an early one.
std::ptrdiff_t indexOf(const Journal& journal, const std::string& line) {
  const auto it = std::find(journal.begin(), journal.end(), line);
  return it == journal.end() ? -1 : it - journal.begin();
}

TEST_F(LifecycleTest, EveryCreateOfASceneLoadRunsBeforeAnyStart) {
  bool lateObjectSeenFromCreate = false;
  engine().scenes().registerScene("Drop", 0, [&](Engine& e) {
    SceneObject& a = e.createObject("A");
    // The action is set after the component was added, yet still in time, because a scene load
    // holds onCreate back until the whole builder has run. That is also why A can find C, which is
    // built last.
    probe(a, "A").whenCreate = [&](Probe& p) {
      lateObjectSeenFromCreate = p.engine().find("C") != nullptr;
    };
    probe(a.createChild("B"), "B");
    probe(e.createObject("C"), "C");
  });
  engine().scenes().loadScene("Drop");
  frame();

  // onCreate can already see everything the scene builds, even what was built after it.
  EXPECT_TRUE(lateObjectSeenFromCreate);
  for (const char* created : {"A", "B", "C"}) {
    const auto create = indexOf(journal_, std::string(created) + ":onCreate");
    ASSERT_GE(create, 0) << created;
    EXPECT_LT(create, indexOf(journal_, std::string(created) + ":onEnable")) << created;
    // Checks all nine pairs, so a start that slips in between two creates is caught whichever
    // objects are involved.
    for (const char* started : {"A", "B", "C"}) {
      const auto start = indexOf(journal_, std::string(started) + ":onStart");
      ASSERT_GE(start, 0) << started;
      EXPECT_LT(create, start) << created << " before " << started;
    }
  }
}

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  probe(engine().createObject("P"), "P", true);
  frame(2);
  // The first physics step is due at 0.02 s of game time, so in the second frame.
  EXPECT_EQ(journal_, (Journal{"P:onCreate", "P:onEnable", "P:onStart", "P:onUpdate",
                               "P:onLateUpdate", "P:onGui", "--", "P:onPhysicsStep", "P:onUpdate",
                               "P:onLateUpdate", "P:onGui", "--"}));
}

// Each per-frame hook runs over the components in the order they were added, whenever each
// one started: one that waited on an inactive object runs before the ones added after it, one
// added during a frame runs after all of them from the next frame on, and a component that
// overrides only some hooks keeps getting those.
TEST_F(LifecycleTest, PerFrameHooksRunInTheOrderComponentsWereAdded) {
  // Overrides a single hook, so its line may appear under onUpdate and must be absent from the
  // other lists below.
  struct UpdateOnly : Component {
    explicit UpdateOnly(Journal& j) : journal(j) {}
    void onUpdate() override { journal.push_back("U:onUpdate"); }
    Journal& journal;
  };
  SceneObject& sleeper = engine().createObject("Sleeper");
  // Deactivated before B is added: B takes its place between A and C now but does not start until
  // frame 3.
  sleeper.setActive(false);
  Probe& a = probe(engine().createObject("A"), "A", true);
  probe(sleeper, "B", true);
  SceneObject& c = engine().createObject("C");
  probe(c, "C", true);
  c.addComponent<UpdateOnly>(journal_);
  bool added = false;
  // A's update runs in each frame, so the flag keeps it from making another D every time.
  a.whenUpdate = [&](Probe& self) {
    if (!added) {
      added = true;
      probe(self.engine().createObject("D"), "D", true);
    }
  };
  frame(2);
  sleeper.setActive(true);
  frame(2);

  // The lines of one hook in the last frame, in the order they ran.
  const auto lastFrame = [&](const std::string& hook) {
    Journal out;
    // Steps back over the marker that closes the last frame. The reverse search then stops at the
    // marker before it, and base() turns that into the position just after it, the frame's first
    // line. With a single frame the search runs out and base() is the journal's beginning.
    const auto end = std::prev(journal_.end());
    const auto begin =
        std::find(std::make_reverse_iterator(end), journal_.rend(), kFrameEnd).base();
    for (auto it = begin; it != end; ++it) {
      if (it->ends_with(":" + hook))
        out.push_back(*it);
    }
    return out;
  };
  EXPECT_EQ(lastFrame("onUpdate"),
            (Journal{"A:onUpdate", "B:onUpdate", "C:onUpdate", "U:onUpdate", "D:onUpdate"}));
  // Physics can be checked in this frame too: frame 4 brings game time to about 0.067 s, past the
  // third step at 0.06 s, so the hook runs once for each probe.
  for (const std::string hook : {"onLateUpdate", "onGui", "onPhysicsStep"}) {
    SCOPED_TRACE(hook);
    EXPECT_EQ(lastFrame(hook), (Journal{"A:" + hook, "B:" + hook, "C:" + hook, "D:" + hook}));
  }
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectIsCreatedWhenFirstActivated) {
  struct Case {
    const char* name;
    bool deactivateParent;
  };
  for (const Case& c : {Case{"inactive itself", false}, Case{"under an inactive parent", true}}) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    SceneObject& parent = engine().createObject("Parent");
    SceneObject& object = parent.createChild("Object");
    // Switching the parent leaves the object's own flag on, so the second case shows that activity
    // is inherited.
    SceneObject& switched = c.deactivateParent ? parent : object;
    switched.setActive(false);
    probe(object, "P");
    frame(2);
    EXPECT_EQ(journal_, (Journal{"--", "--"}));

    switched.setActive(true);
    // Activation runs onCreate and onEnable before setActive returns; onStart waits for the next
    // frame.
    EXPECT_EQ(journal_, (Journal{"--", "--", "P:onCreate", "P:onEnable"}));
    frame();
    EXPECT_EQ(linesOf("P"), (Journal{"P:onCreate", "P:onEnable", "P:onStart"}));
    // Both cases use the same engine, so this object has to go before the next one begins. Its
    // closing hooks are dropped by the clear at the top of the loop.
    parent.destroy();
    frame();
  }
}

TEST_F(LifecycleTest, DeactivatingEndsRoutinesButNotScheduledCalls) {
  SceneObject& object = engine().createObject("O");
  probe(object, "P");
  Ticker& ticker = object.addComponent<Ticker>();
  std::vector<std::uint64_t> beats;
  ticker.startRoutine(beatEveryFrame(&beats, &time()));
  // Due at frame 30, since 0.5 s is 30 frames of 1/60 s. The object is inactive from frame 2 until
  // after frame 42, so the call falls well inside that stretch.
  ticker.schedule(&Ticker::Tick, 0.5);
  frame(2);
  ASSERT_EQ(beats, (std::vector<std::uint64_t>{1, 2}));

  object.setActive(false);
  EXPECT_EQ(linesOf("P").back(), "P:onDisable");
  // The routine is ended inside setActive, with no frame in between.
  EXPECT_EQ(ticker.routineCount(), 0u);
  frame(40);
  EXPECT_EQ(ticker.ticks.size(), 1u) << "the scheduled call runs while its object is inactive";

  object.setActive(true);
  frame(3);
  EXPECT_EQ(beats, (std::vector<std::uint64_t>{1, 2})) << "an ended routine never resumes";
  EXPECT_EQ(linesOf("P"),
            (Journal{"P:onCreate", "P:onEnable", "P:onStart", "P:onDisable", "P:onEnable"}));
}

TEST_F(LifecycleTest, DisablingAComponentKeepsItsRoutinesAndStartsItOnce) {
  Probe& p = probe(engine().createObject("O"), "P", true);
  std::vector<std::uint64_t> beats;
  p.startRoutine(beatEveryFrame(&beats, &time()));
  // Disabled before it ever updated: no onStart until it is enabled again.
  p.setEnabled(false);
  frame(2);
  EXPECT_EQ(journal_, (Journal{"P:onCreate", "P:onEnable", "P:onDisable", "--", "--"}));
  EXPECT_EQ(beats, (std::vector<std::uint64_t>{1, 2})) << "routines go on while disabled";

  p.setEnabled(true);
  frame();
  // Off and on again between two frames: both hooks run at once, but onStart is not repeated,
  // because the component has already started.
  p.setEnabled(false);
  p.setEnabled(true);
  frame();
  // Frames 3 and 4 reach 0.05 s and about 0.067 s, passing the physics steps at 0.04 s and 0.06 s,
  // hence one onPhysicsStep in each.
  EXPECT_EQ(linesOf("P"),
            (Journal{"P:onCreate", "P:onEnable", "P:onDisable", "P:onEnable", "P:onStart",
                     "P:onPhysicsStep", "P:onUpdate", "P:onLateUpdate", "P:onGui", "P:onDisable",
                     "P:onEnable", "P:onPhysicsStep", "P:onUpdate", "P:onLateUpdate", "P:onGui"}));
  EXPECT_EQ(beats, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsOnTheNextFrame) {
  const Template squad{"Squad", [this](SceneObject& root) { probe(root, "S", true); }};
  // The action runs although this probe's frame hooks are off; that flag only keeps its update
  // lines out of the journal.
  probe(engine().createObject("Spawner"), "Spawner").whenUpdate = [&](Probe& p) {
    if (p.time().frameCount() == 2)
      p.engine().instantiate(squad);
  };
  frame(3);
  // S is created and enabled while frame 2 is still running, but it gets no start or per-frame
  // hook until frame 3, where the physics step already comes after its onStart.
  EXPECT_EQ(journal_, (Journal{"Spawner:onCreate", "Spawner:onEnable", "Spawner:onStart", "--",
                               "S:onCreate", "S:onEnable", "--", "S:onStart", "S:onPhysicsStep",
                               "S:onUpdate", "S:onLateUpdate", "S:onGui", "--"}));
}

TEST_F(LifecycleTest, DestroyedObjectGoesWithItsChildrenAtTheEndOfTheFrame) {
  SceneObject& squad = engine().createObject("Squad");
  probe(squad, "Lead");
  SceneObject& medic = squad.createChild("Medic");
  probe(medic, "Medic");
  const Ref<SceneObject> squadRef(squad);
  const Ref<SceneObject> medicRef(medic);
  bool presentLaterInFrame = false;
  Probe& killer = probe(engine().createObject("Killer"), "Killer");
  killer.whenUpdate = [&](Probe& p) {
    if (p.time().frameCount() == 2)
      squad.destroy();
  };
  // Late update comes after the update that called destroy, so it sees the same frame's state
  // before anything is removed.
  killer.whenLateUpdate = [&](Probe& p) {
    if (p.time().frameCount() == 2) {
      presentLaterInFrame = squadRef && medicRef && p.engine().find("Medic") != nullptr;
    }
  };
  frame();
  // Drops the hooks of the first frame, leaving just those that the destruction causes.
  journal_.clear();
  frame();

  EXPECT_TRUE(presentLaterInFrame);
  EXPECT_FALSE(squadRef);
  EXPECT_FALSE(medicRef);
  // Inactive objects are included so that a medic merely switched off would still be found and
  // fail the test.
  EXPECT_EQ(engine().find("Medic", FindMode::IncludeInactive), nullptr);
  EXPECT_EQ(engine().objectCount(), 1u);
  // The whole tree is disabled before any of it is destroyed, parent ahead of child in both
  // passes.
  EXPECT_EQ(journal_, (Journal{"Lead:onDisable", "Medic:onDisable", "Lead:onDestroy",
                               "Medic:onDestroy", "--"}));
}

TEST_F(LifecycleTest, DestroyedComponentGoesAloneWithTheHooksItWasOwed) {
  struct Case {
    const char* name;
    bool activeAtFirst;
    bool activeWhenDestroyed;
    Journal expected;
  };
  // Hooks come in pairs. The deactivated component had its onDisable from setActive, so removal
  // adds only onDestroy, and one that was never created is owed nothing at all.
  const Case cases[] = {
      // Destroyed between frames, it still lives through the next one.
      {"live", true, true, {"A:onCreate", "A:onEnable", "A:onStart", "A:onDisable", "A:onDestroy"}},
      {"deactivated", true, false, {"A:onCreate", "A:onEnable", "A:onDisable", "A:onDestroy"}},
      {"never active", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    SceneObject& object = engine().createObject("O");
    object.setActive(c.activeAtFirst);
    Probe& a = probe(object, "A");
    Probe& b = probe(object, "B");
    object.setActive(c.activeWhenDestroyed);
    const Ref<Probe> aRef(a);
    engine().destroy(a);
    EXPECT_TRUE(aRef) << "still there until the end of the frame";
    // A was added first, so the lookup returns it, not B, for as long as it is still attached.
    EXPECT_EQ(object.getComponent<Probe>(), &a);
    frame();
    EXPECT_FALSE(aRef);
    // From here `a` refers to a removed component; only the Ref may be asked about it.
    EXPECT_EQ(object.getComponents<Probe>(), std::vector<Probe*>{&b});
    EXPECT_EQ(linesOf("A"), c.expected);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "B:onDestroy"), 0);
    object.destroy();
    frame();
  }
}

}  // namespace
}  // namespace platform::test
