// One engine is one run: its process-wide state starts fresh and dies with it, and the
// current engine is always the newest live one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/process_context.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Keeps values in an engine's context, looked up by their type, and checks that they live exactly
// as long as that engine. get makes the entry on first use, while find only looks and gives null
// when there is none. The other tests end engines in a chosen order and watch what follows:
// objects go before the context entries, and the current engine is the newest one still alive.
struct RunState {
  int missionsWon = 0;
};

// Writes its name down when it is destroyed.
template <int N>
struct Goodbye {
  // Stays null until a test sets it, so an entry without a list is destroyed silently. Each N is a
  // type of its own and so gets its own entry.
  std::vector<std::string>* out = nullptr;
  ~Goodbye() {
    if (out)
      out->push_back("entry " + std::to_string(N));
  }
};

using RunContextTest = EngineTest;

TEST_F(RunContextTest, StateStartsFreshWithEveryEngine) {
  engine().context().get<RunState>().missionsWon = 3;
  EXPECT_EQ(engine().context().get<RunState>().missionsWon, 3);
  restartEngine(1.0 / 60.0);
  // Must come before get, which would create the entry and hide a leftover from the old engine.
  EXPECT_EQ(engine().context().find<RunState>(), nullptr);
  EXPECT_EQ(engine().context().get<RunState>().missionsWon, 0);
}

TEST_F(RunContextTest, StateDiesWithItsEngineAfterTheObjects) {
  std::vector<std::string> goodbyes;
  engine().context().get<RunState>().missionsWon = 2;
  engine().context().get<Goodbye<1>>().out = &goodbyes;
  engine().context().get<Goodbye<2>>().out = &goodbyes;
  // The hook reads the context while the engine is being torn down, which works only because the
  // objects are destroyed first. It sees 2, the value set above.
  probe(engine().createObject("Manager"), "Manager").whenDestroy = [&](Probe& p) {
    goodbyes.push_back("objects, seeing " +
                       std::to_string(p.engine().context().get<RunState>().missionsWon));
  };
  engine().runFrame();
  EXPECT_TRUE(goodbyes.empty());
  engine_.reset();
  // Entries go in the reverse order of their creation, so a later one may still rely on an earlier
  // one.
  EXPECT_EQ(goodbyes, (std::vector<std::string>{"objects, seeing 2", "entry 2", "entry 1"}));
}

TEST_F(RunContextTest, CurrentIsTheNewestLiveEngine) {
  EXPECT_EQ(&Engine::current(), &engine());
  // Ending the newest must hand the role back to the older engine, while ending the older must
  // leave the newest in place.
  for (const bool newestFirst : {true, false}) {
    SCOPED_TRACE(newestFirst ? "ended newest first" : "ended oldest first");
    auto older = std::make_unique<Engine>(testConfig(dataDir()));
    auto newer = std::make_unique<Engine>(testConfig(dataDir()));
    EXPECT_EQ(&Engine::current(), newer.get());
    if (newestFirst) {
      newer.reset();
      EXPECT_EQ(&Engine::current(), older.get());
    } else {
      older.reset();
      EXPECT_EQ(&Engine::current(), newer.get());
    }
    // One of the two is already empty here, and resetting an empty unique_ptr does nothing.
    older.reset();
    newer.reset();
    EXPECT_EQ(Engine::currentOrNull(), &engine());
  }
  engine_.reset();
  EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

}  // namespace
}  // namespace platform::test
