// Engine systems: their hooks run in the order of the one list, whatever order they were first
// used in, and the frame-start hook comes before anything of the frame reads the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Writes "<name>:<hook>" for each of its hooks.
template <int Order>
class Recorder : public EngineSystem {
 public:
  static constexpr int kHookOrder = Order;
  explicit Recorder(Engine&) {}
  Journal* journal = nullptr;
  std::string name;
  void frameStart() override { note("frameStart"); }
  void physicsStep(double) override { note("physicsStep"); }
  void lateFrame() override { note("lateFrame"); }

 private:
  void note(const char* hook) {
    if (journal)
      journal->push_back(name + ":" + hook);
  }
};

using Early = Recorder<system_order::kInput>;
using Late = Recorder<system_order::kFade>;
using Unlisted = Recorder<system_order::kUnlisted>;

TEST_F(EngineTest, SystemHooksRunInTheListedOrderAndTheFrameStartsWithThem) {
  // Made last-first on purpose.
  auto use = [this](auto& system, const char* name) {
    system.journal = &journal_;
    system.name = name;
  };
  use(engine().system<Unlisted>(), "Unlisted");
  use(engine().system<Late>(), "Late");
  use(engine().system<Early>(), "Early");
  probe(engine().createObject("O"), "P", true);
  // Two frames of 1/50 s: each has one physics step.
  engine().runFrame(0.02);
  const Journal first = journal_;
  journal_.clear();
  engine().runFrame(0.02);
  EXPECT_EQ(journal_, (Journal{"Early:frameStart", "Late:frameStart", "Unlisted:frameStart",
                               "P:onPhysicsStep", "Early:physicsStep", "Late:physicsStep",
                               "Unlisted:physicsStep", "P:onUpdate", "P:onLateUpdate", "P:onGui",
                               "Early:lateFrame", "Late:lateFrame", "Unlisted:lateFrame"}));
  const auto at = [&first](const char* line) {
    return std::find(first.begin(), first.end(), line) - first.begin();
  };
  EXPECT_LT(at("Unlisted:frameStart"), at("P:onStart")) << "the frame starts with the systems";
}

}  // namespace
}  // namespace platform::test
