// A component owns its routines, scheduled calls, tweens and signal connections: once it is gone,
// however it went, none of them runs again, not even for one more frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scheduler.hpp"
#include "platform/engine/signal.hpp"
#include "platform/engine/tweens.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using Frames = std::vector<std::uint64_t>;

// What the owner's belongings did, kept outside it so the test can read it once it is gone.
struct Trace {
  Frames beats, calls, completions, heard, awaited;
};

// A run-wide notification, kept in the engine's process context as the game's statics are.
struct Notice {
  Signal<> raised;
  static Signal<>& of(Engine& e) { return e.context().get<Notice>().raised; }
};

// Starts one of everything a component can own: a routine waking every frame, a call repeating
// every frame, long tweens of its own object and of an object it does not own (one of them
// awaited by a routine), and a connection to a notification raised every frame.
class Owner : public Component {
 public:
  Owner(Trace& trace, SceneObject& outsider) : trace_(trace), outsider_(outsider) {}
  void Note() { trace_.calls.push_back(time().frameCount()); }
  const OperationTable& operations() const override {
    static const OperationTable table = [] {
      OperationTable t;
      t.add("Note", &Owner::Note);
      return t;
    }();
    return table;
  }

 protected:
  void onStart() override {
    startRoutine(beatEveryFrame(&trace_.beats, &time()));
    scheduleRepeating(&Owner::Note, 0.0, 0.0);
    const auto done = [this] { trace_.completions.push_back(time().frameCount()); };
    tween().moveLocal(outsider_, {0, 0, 100}, 10.0).onComplete(done);
    tween().moveLocal(object(), {0, 0, 100}, 10.0).onComplete(done);
    startRoutine(awaitLongTween());
    connect(Notice::of(engine()), &Owner::Heard);
  }

 private:
  void Heard() { trace_.heard.push_back(time().frameCount()); }
  Routine awaitLongTween() {
    co_await tween().scale(outsider_, {3, 3, 3}, 10.0);
    trace_.awaited.push_back(time().frameCount());
  }

  Trace& trace_;
  SceneObject& outsider_;
};

struct Ending {
  const char* name;
  std::function<void(Engine&, Owner&)> end;
};

void PrintTo(const Ending& c, std::ostream* out) {
  *out << c.name;
}

class OwnershipTest : public EngineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(OwnershipTest, NothingOwnedRunsAfterTheOwnerIsGone) {
  constexpr std::uint64_t kEndFrame = 5;
  Trace trace;
  SceneObject& outsider = engine().createObject("Outsider");
  outsider.keepAcrossLoads();
  engine().scenes().registerScene("Empty", 1, nullptr);
  engine().scenes().registerScene("Field", 0, [&](Engine& e) {
    e.createObject("Squad").createChild("Soldier").addComponent<Owner>(trace, outsider);
  });
  ASSERT_TRUE(engine().scenes().loadImmediately("Field"));
  Owner* owner = engine().findComponent<Owner>();
  ASSERT_NE(owner, nullptr);
  const Ref<Owner> ownerRef(owner);

  SceneObject& killer = engine().createObject("Killer");
  killer.keepAcrossLoads();
  probe(killer, "Killer").whenUpdate = [&](Probe& p) {
    Notice::of(p.engine()).raise();
    if (p.time().frameCount() == kEndFrame)
      GetParam().end(p.engine(), *ownerRef);
  };
  engine().runFrames(kEndFrame);
  ASSERT_FALSE(trace.beats.empty());
  ASSERT_FALSE(trace.calls.empty());
  const Vec3 outsiderAtEnd = outsider.localPosition();
  ASSERT_GT(outsiderAtEnd.z, 0.0f);

  engine().runFrames(3);
  EXPECT_FALSE(ownerRef);
  EXPECT_EQ(trace.beats.back(), kEndFrame) << "routine";
  EXPECT_EQ(trace.calls.back(), kEndFrame) << "scheduled call";
  EXPECT_EQ(outsider.localPosition(), outsiderAtEnd) << "tween of another object";
  EXPECT_TRUE(trace.completions.empty());
  EXPECT_TRUE(trace.awaited.empty()) << "a routine awaiting the owner's tween";
  ASSERT_FALSE(trace.heard.empty());
  EXPECT_EQ(trace.heard.back(), kEndFrame) << "signal connection";
  EXPECT_EQ(Notice::of(engine()).size(), 0u);
  EXPECT_EQ(engine().tweens().activeCount(), 0u);
  EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
  EXPECT_EQ(log().countErrors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OwnershipTest,
    ::testing::Values(
        Ending{"ComponentDestroyed", [](Engine& e, Owner& o) { e.destroy(o); }},
        Ending{"ObjectDestroyed", [](Engine&, Owner& o) { o.object().destroy(); }},
        Ending{"ParentDestroyed", [](Engine&, Owner& o) { o.object().parent()->destroy(); }},
        Ending{"SceneLoaded", [](Engine& e, Owner&) { e.scenes().loadScene("Empty"); }}),
    CaseName());

// The faults that ownership in the types rules out, each once reproduced with a use after free.

// Listens to the run's notification while it is enabled, as a game subscriber does.
class Listener : public Component {
 public:
  int heard = 0;
  void Heard() { ++heard; }

 protected:
  void onEnable() override { connect(Notice::of(engine()), &Listener::Heard); }
};

// A tween of another object whose callback captures its owner, ended when `gone` is set.
class Mover : public Component {
 public:
  Mover(SceneObject& target, int& completions) : target_(target), completions_(completions) {}

 protected:
  void onStart() override {
    tween().moveLocal(target_, {0, 5, 0}, 0.5).onComplete([this] { ++completions_; });
  }

 private:
  SceneObject& target_;
  int& completions_;
};

// Only a tween with an owner takes a callback: the handle of an unowned one has no onComplete.
template <class H>
concept TakesCallback = requires(H h) {
  h.onComplete([] {});
};
static_assert(!TakesCallback<TweenHandle>);
static_assert(TakesCallback<OwnedTween>);

struct Fault {
  const char* name;
  std::function<void(Engine&)> run;
};

void PrintTo(const Fault& c, std::ostream* out) {
  *out << c.name;
}

class OwnershipFaultTest : public EngineTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(OwnershipFaultTest, NothingRunsOnSomethingThatIsGone) {
  GetParam().run(engine());
  EXPECT_EQ(log().countErrors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OwnershipFaultTest,
    ::testing::Values(
        Fault{"TweenCallbackOwnerDestroyedMidTween",
              [](Engine& e) {
                int completions = 0;
                SceneObject& crate = e.createObject("Crate");
                SceneObject& driver = e.createObject("Driver");
                Mover& mover = driver.addComponent<Mover>(crate, completions);
                e.runFrames(10);
                e.destroy(mover);
                e.runFrame();  // removed at the end of this frame
                const Vec3 halfway = crate.localPosition();
                ASSERT_GT(halfway.y, 0.0f);
                ASSERT_LT(halfway.y, 5.0f);
                e.runFrames(60);
                EXPECT_EQ(completions, 0);
                EXPECT_EQ(crate.localPosition(), halfway) << "the tween ended with its owner";
                EXPECT_EQ(e.tweens().activeCount(), 0u);
              }},
        Fault{"ImmediateLoadFromARoutineStartedBetweenFrames",
              [](Engine& e) {
                e.scenes().registerScene(
                    "Menu", 0, [](Engine& en) { en.createObject("Panel").addComponent<Ticker>(); });
                e.scenes().registerScene("Field", 1, nullptr);
                ASSERT_TRUE(e.scenes().loadImmediately("Menu"));
                e.runFrame();
                Ticker* panel = e.findComponent<Ticker>();
                ASSERT_NE(panel, nullptr);
                const Ref<Ticker> panelRef(panel);
                bool resumed = false;
                // As a button pressed by the driver between frames would: the load unloads the
                // routine's own owner, so it must wait for the next frame's safe point.
                auto press = [](Ticker& self, bool& after) -> Routine {
                  self.scenes().loadImmediately("Field");
                  co_await nextFrame();
                  after = true;
                };
                panel->startRoutine(press(*panel, resumed));
                EXPECT_EQ(e.scenes().activeSceneName(), "Menu") << "not while the routine runs";
                EXPECT_TRUE(panelRef);
                e.runFrame();
                EXPECT_EQ(e.scenes().activeSceneName(), "Field");
                EXPECT_FALSE(panelRef);
                EXPECT_FALSE(resumed) << "the routine ended with its owner";
                EXPECT_EQ(e.scheduler().runningRoutines(), 0u);
              }},
        Fault{"TwoEnginesEachEndTheirOwnSubscriptions",
              [](Engine& older) {
                Listener& first = older.createObject("Ear").addComponent<Listener>();
                test::FreshEngine newer;  // the newest engine is the current one from here on
                Listener& second = newer.engine.createObject("Ear").addComponent<Listener>();
                older.destroy(first);
                older.runFrame();
                Notice::of(newer.engine).raise();
                EXPECT_EQ(second.heard, 1) << "the older engine's subscriber took this one along";
                EXPECT_EQ(Notice::of(older).size(), 0u);
                EXPECT_EQ(Notice::of(newer.engine).size(), 1u);
              }},
        Fault{"SignalSubscriberDisabledThenDestroyed",
              [](Engine& e) {
                Listener& ear = e.createObject("Ear").addComponent<Listener>();
                const Ref<Listener> ref(ear);
                Notice::of(e).raise();
                ear.setEnabled(false);
                Notice::of(e).raise();
                EXPECT_EQ(ear.heard, 1) << "a disabled subscriber is not connected";
                ear.setEnabled(true);
                Notice::of(e).raise();
                EXPECT_EQ(ear.heard, 2) << "enabled again, it connects again";
                ear.object().destroy();
                e.runFrame();
                EXPECT_FALSE(ref);
                Notice::of(e).raise();  // would call into the freed listener
                EXPECT_EQ(Notice::of(e).size(), 0u);
              }}),
    CaseName());

}  // namespace
}  // namespace platform::test
