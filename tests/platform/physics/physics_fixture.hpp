#pragma once
// What every physics test starts from: a fresh engine at the fixed 60 fps step in a data folder
// of its own, plus small components that record the events an object gets and run a test's
// code in each physics step.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform::test {

// One event as a component saw it.
struct Seen {
  std::string kind;  // "enter", "stay", "exit", "collision"
  std::uint64_t step;
  Ref<SceneObject> other;
  std::string tag;
  Contact contact;
};

// Writes down every trigger and collision event its object gets, with the physics step it
// came in.
class Recorder : public Component {
 public:
  explicit Recorder(const PhysicsWorld* world = nullptr) : world_(world) {}

  std::vector<Seen> seen;

  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& s : seen)
      n += s.kind == kind ? 1 : 0;
    return n;
  }
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& s : seen)
      out.push_back(s.kind);
    return out;
  }
  std::function<void(const Seen&)> whenSeen;

 protected:
  void onTriggerEnter(const Contact& c) override { note("enter", c); }
  void onTriggerStay(const Contact& c) override { note("stay", c); }
  void onTriggerExit(const Contact& c) override { note("exit", c); }
  void onCollisionEnter(const Contact& c) override { note("collision", c); }

 private:
  void note(const char* kind, const Contact& c) {
    seen.push_back({kind, world_ ? world_->stepCount() : 0, c.object, c.tag, c});
    if (whenSeen)
      whenSeen(seen.back());
  }
  const PhysicsWorld* world_;
};

// Runs a test's code in every physics step, before the world steps.
class StepDriver : public Component {
 public:
  explicit StepDriver(std::function<void(SceneObject&)> fn) : fn_(std::move(fn)) {}

 protected:
  void onPhysicsStep() override { fn_(object()); }

 private:
  std::function<void(SceneObject&)> fn_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { restart(); }

  // Starts over with a fresh engine, for tests that compare runs.
  void restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(
        EngineConfig{.dataDir = dir_.path(), .logToStderr = false, .captureLog = true});
  }

  Engine& engine() { return *engine_; }
  PhysicsWorld& world() { return engine_->system<PhysicsWorld>(); }

  SceneObject& object(const std::string& name, Vec3 position = kVecZero) {
    SceneObject& o = engine_->createObject(name);
    o.setPosition(position);
    return o;
  }

  // Runs frames until `n` more physics steps have run.
  void steps(std::uint64_t n) {
    const std::uint64_t target = world().stepCount() + n;
    while (world().stepCount() < target)
      engine_->runFrame();
  }

  TempFolder dir_;  // declared first: it must outlive the engine, whose log file is inside it
  std::unique_ptr<Engine> engine_;
};

inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ") within " << tolerance;
}

}  // namespace platform::test
