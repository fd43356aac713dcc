// Guards: a missing reference or an index outside a per-scene list is the caller's one line in
// the log and a null, never a crash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/guards.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

TEST_F(EngineTest, GuardsReturnTheTargetOrLogTheirLineAndReturnNull) {
  SceneObject& crate = engine().createObject("Crate");
  SceneObject& gone = engine().createObject("Gone");
  // The references are taken while both objects exist. Destruction waits for the end of a frame,
  // so the frame below has to run before `destroyed` reads as null; `gone` itself must not be used
  // after that.
  const Ref<SceneObject> set(crate), unset, destroyed(gone);
  gone.destroy();
  frame();
  const std::vector<int> values = {10, 20, 30};
  const std::vector<Ref<SceneObject>> refs = {set, unset, destroyed};
  struct Case {
    const char* name;
    bool found;
    std::function<bool()> run;  // true when the guard gave the expected target
  };
  // A list of plain values yields a pointer to the element, while a list of references yields the
  // target object itself. The latter can therefore fail in two ways, by a bad index or by an entry
  // without a target, and both cost a single log line.
  const Case cases[] = {
      {"set reference", true, [&] { return required(set, log(), "line") == &crate; }},
      {"unset reference", false, [&] { return required(unset, log(), "line") == nullptr; }},
      {"removed target", false, [&] { return required(destroyed, log(), "line") == nullptr; }},
      {"first entry", true, [&] { return *entryAt(values, 0, log(), "line") == 10; }},
      {"last entry", true, [&] { return *entryAt(values, 2, log(), "line") == 30; }},
      {"past the end", false, [&] { return entryAt(values, 3, log(), "line") == nullptr; }},
      {"negative index", false, [&] { return entryAt(values, -1, log(), "line") == nullptr; }},
      {"reference entry", true, [&] { return entryAt(refs, 0, log(), "line") == &crate; }},
      {"empty entry", false, [&] { return entryAt(refs, 1, log(), "line") == nullptr; }},
      {"removed entry", false, [&] { return entryAt(refs, 2, log(), "line") == nullptr; }},
      {"reference past the end", false, [&] { return entryAt(refs, 3, log(), "line") == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one log, so each is judged by how many errors it adds, not by the total.
    const std::size_t before = log().countErrors();
    EXPECT_TRUE(c.run());
    EXPECT_EQ(log().countErrors() - before, c.found ? 0u : 1u);
    // A found target logs no error, so the last line would not belong to that case.
    if (!c.found) {
      EXPECT_EQ(log().lines().back().text, "line");
    }
  }
}

}  // namespace
}  // namespace platform::test
