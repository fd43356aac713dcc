// A component owns its routines, scheduled calls and tweens: once it is gone, however it went,
// none of them runs again, not even for one more frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scheduler.hpp"
#include "platform/engine/tweens.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using Frames = std::vector<std::uint64_t>;

// What the owner's belongings did, kept outside it so the test can read it once it is gone.
struct Trace {
  Frames beats, calls, completions;
};

// Starts one of everything a component can own: a routine waking every frame, a call repeating
// every frame, and long tweens of its own object and of an object it does not own.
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
  }

 private:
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

}  // namespace
}  // namespace platform::test
