#pragma once
// What every engine test starts from: a fresh engine at a fixed step in its own data folder,
// with the log kept in memory, and a journal that probe components write their hooks into.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform::test {

using Journal = std::vector<std::string>;

// Writes "Name:hook" into the journal for each hook it gets. The per-frame hooks are only
// written when asked for, so tests about one-time hooks read a short journal. Each hook can
// also run a test's own code after it has been written down.
class Probe : public Component {
 public:
  using Action = std::function<void(Probe&)>;

  Probe(std::string name, Journal& journal, bool frameHooks = false)
      : name_(std::move(name)), journal_(journal), frameHooks_(frameHooks) {}

  Action whenCreate, whenEnable, whenStart, whenUpdate, whenLateUpdate, whenDestroy;

 protected:
  void onCreate() override { note("onCreate", whenCreate); }
  void onEnable() override { note("onEnable", whenEnable); }
  void onDisable() override { note("onDisable", {}); }
  void onStart() override { note("onStart", whenStart); }
  void onUpdate() override { frameNote("onUpdate", whenUpdate); }
  void onLateUpdate() override { frameNote("onLateUpdate", whenLateUpdate); }
  void onPhysicsStep() override { frameNote("onPhysicsStep", {}); }
  void onGui() override { frameNote("onGui", {}); }
  void onDestroy() override { note("onDestroy", whenDestroy); }

 private:
  void note(std::string_view hook, const Action& action) {
    journal_.push_back(name_ + ":" + std::string(hook));
    if (action)
      action(*this);
  }
  void frameNote(std::string_view hook, const Action& action) {
    if (frameHooks_)
      journal_.push_back(name_ + ":" + std::string(hook));
    if (action)
      action(*this);
  }

  std::string name_;
  Journal& journal_;
  bool frameHooks_;
};

// Offers two operations by name and writes down the frames its scheduled calls ran in.
class Ticker : public Component {
 public:
  std::vector<std::uint64_t> ticks, tocks;
  void Tick() { ticks.push_back(time().frameCount()); }
  void Tock() { tocks.push_back(time().frameCount()); }
  static const OperationTable& table() {
    static const OperationTable ops = [] {
      OperationTable t;
      t.add("Tick", &Ticker::Tick).add("Tock", &Ticker::Tock);
      return t;
    }();
    return ops;
  }
  const OperationTable& operations() const override { return table(); }
};

// Wakes every frame for ever, writing down the frame count each time.
inline Routine beatEveryFrame(std::vector<std::uint64_t>* beats, const GameTime* time) {
  for (;;) {
    co_await nextFrame();
    beats->push_back(time->frameCount());
  }
}

// The line that ends each frame run through EngineTest::frame().
inline constexpr std::string_view kFrameEnd = "--";

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(std::make_unique<Engine>(testConfig(dir_.path()))) {}
  ~EngineTest() override { engine_.reset(); }

  // Starts over with a fresh engine at another frame duration.
  void restartEngine(double fixedStep) {
    engine_.reset();
    engine_ = std::make_unique<Engine>(testConfig(dir_.path(), fixedStep));
  }

  Engine& engine() { return *engine_; }
  Log& log() { return engine_->log(); }
  GameTime& time() { return engine_->time(); }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

  // Runs `n` frames, ending each one with a line in the journal.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine_->runFrame();
      journal_.emplace_back(kFrameEnd);
    }
  }

  Probe& probe(SceneObject& object, std::string name, bool frameHooks = false) {
    return object.addComponent<Probe>(std::move(name), journal_, frameHooks);
  }

  // The journal lines of one probe, in order.
  Journal linesOf(std::string_view name) const {
    Journal out;
    const std::string prefix = std::string(name) + ":";
    for (const auto& line : journal_) {
      if (line.starts_with(prefix))
        out.push_back(line);
    }
    return out;
  }

  std::vector<std::string> logTexts() const {
    std::vector<std::string> out;
    for (const auto& line : engine_->log().lines())
      out.push_back(line.text);
    return out;
  }

  // Declared before the engine: both must outlive it, as its objects write to the journal and
  // its log to the folder until it is gone.
  TempFolder dir_;
  Journal journal_;
  std::unique_ptr<Engine> engine_;
};

// Names parameterised cases after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& c) const {
    return c.param.name;
  }
};

// Vectors compare within a tolerance fit for float transforms.
inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Rotations are equal when they turn every vector the same way, whatever the quaternion's sign.
inline ::testing::AssertionResult sameRotation(Quat actual, Quat expected,
                                               float tolerance = 1e-4f) {
  if (std::abs(std::abs(glm::dot(actual, expected)) - 1.0f) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  const Vec3 a = eulerFromQuat(actual);
  const Vec3 e = eulerFromQuat(expected);
  return ::testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z
                                       << ") is not (" << e.x << ", " << e.y << ", " << e.z << ")";
}

}  // namespace platform::test
