#pragma once
// One Engine is one run of the app: it owns the scene objects, game time, the scene manager,
// routines, scheduled calls, tweens, the random source, the log, the app services and the
// process-wide state, and runs the frame loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/app_services.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/log_level.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/routine_owner.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

class Component;
class SceneObject;
class GameTime;
class Random;
class Log;
class SceneManager;
class Scheduler;
class Tweens;
class ProcessContext;
class Engine;
struct Template;

struct EngineConfig {
  double fixedStep = 1.0 / 60.0;  // frame duration of runFrame() without an argument
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: the default data folder
  bool logToStderr = true;
  bool logToFile = true;  // "paradrop.log" in the data folder, unless logFile names another
  bool captureLog = false;
  LogLevel logLevel = LogLevel::Info;  // lines below it are not written (captured lines are)
  bool quietStderr = false;            // stderr shows errors only; the file keeps the level above
  std::filesystem::path logFile = {};  // empty: "paradrop.log" in the data folder
  std::string firstLogLine = {};       // when set, the first line of the run, before any other
  std::string packageIdentifier = "com.paradrop.commando";
  PlatformKind platform = PlatformKind::Android;
};

// An engine-wide service with frame hooks (input, physics, audio, ...), made on first use and
// living as long as the engine. The systems' hooks run in the order of their `kHookOrder`
// (system_order.hpp), whatever order they were made in; a system can own routines.
class EngineSystem : public RoutineOwner {
 public:
  static constexpr int kHookOrder = system_order::kUnlisted;

  ~EngineSystem() override;
  // At the start of each frame, once game time has moved on and before scene loads, starts and
  // every update: where a frame's input is taken.
  virtual void frameStart() {}
  // One fixed physics step, after the components' onPhysicsStep.
  virtual void physicsStep(double /*dt*/) {}
  // After the GUI pass, before drawing.
  virtual void lateFrame() {}
  std::string ownerName() const override;

 protected:
  // Routines owned by the system (not from its constructor: the engine is told to it after).
  void startRoutine(Routine routine, Clock clock = Clock::Game);
  void stopAllRoutines();

 private:
  friend class Engine;
  Engine* owner_ = nullptr;
};

// Draws a frame; the desktop front end implements it, headless runs have none.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual void draw(Engine& engine) = 0;
};

enum class FindMode { ActiveOnly, IncludeInactive };

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run: the newest live one on this thread. Only the game's own statics
  // use it; everything else is reached through a component's object.
  static Engine& current();
  static Engine* currentOrNull();

  const EngineConfig& config() const { return config_; }
  Log& log() { return *log_; }
  GameTime& time() { return *time_; }
  Random& random() { return *random_; }
  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return *scheduler_; }
  Tweens& tweens() { return *tweens_; }
  AppServices& app() { return *app_; }
  ProcessContext& context() { return *context_; }

  template <class S>
  S& system() {
    if (EngineSystem* found = indexed(typeid(S)))
      return static_cast<S&>(*found);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systemIndex_.push_back({&typeid(S), &ref});
    addSystem(std::move(owned), S::kHookOrder);
    return ref;
  }
  template <class S>
  S* findSystem() {
    return static_cast<S*>(indexed(typeid(S)));
  }

  // Objects. A root is placed in the scene being built, else in the active scene.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& instantiate(const Template& t, SceneObject* parent = nullptr);
  SceneObject& instantiate(const Template& t, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  void destroy(SceneObject& object);
  void destroy(Component& component);

  // Finding. "First" means the earliest created.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* find(std::string_view name, FindMode mode = FindMode::ActiveOnly) const;
  template <class T>
  T* findComponent(FindMode mode = FindMode::ActiveOnly) const {
    for (const TypedComponent& m : componentsOf<T>()) {
      if (visible(m.component, mode))
        return static_cast<T*>(m.typed);
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(FindMode mode = FindMode::ActiveOnly) const {
    std::vector<T*> out;
    for (const TypedComponent& m : componentsOf<T>()) {
      if (visible(m.component, mode))
        out.push_back(static_cast<T*>(m.typed));
    }
    return out;
  }
  // Every live object, in creation order.
  std::vector<SceneObject*> objects() const;
  std::size_t objectCount() const;

  // The frame loop.
  void runFrame();
  void runFrame(double unscaledDelta);
  void runFrames(std::uint64_t frames);
  // Runs fixed-step frames covering `seconds` of unscaled time.
  void runFor(double seconds);
  void setFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
  bool inFrame() const { return inFrame_; }
  // True while a lifecycle hook or a routine runs outside the frame loop (a component added, or
  // a routine started, between frames): the objects it touches are on the stack.
  bool inHook() const;

  // A number that only grows, for ordering things by when they first appeared.
  std::uint64_t nextSerial() { return ++serial_; }
  // Grows whenever a world pose that had been read since its last change may have changed
  // (see SceneObject::transformStamp): a reader that has just read every pose it cares about,
  // and sees this unchanged later, knows that none of them changed.
  std::uint64_t transformChanges() const { return transformChanges_; }
  // The watched objects (SceneObject::watchPose) whose world pose may have changed since the
  // last call, each once, in the order they first changed; the list starts empty again. It has
  // one reader, the physics world, so that a sync costs what changed, not what there is.
  void takeChangedPoses(std::vector<SceneObject*>& out);
  // Grows whenever an object is renamed (objects are made with their name, and renames are
  // rare), so an index of objects by name stays right by looking at one number.
  std::uint64_t nameChanges() const { return nameChanges_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;

  // Hooks for a batch of objects being built (scene loads, templates): their components get
  // onCreate / onEnable when the batch closes, in creation order.
  void beginBatch() { ++batchDepth_; }
  void endBatch();
  void registerComponent(Component& c);
  void refreshActivation(SceneObject& object);
  void refreshComponent(Component& c);
  // Removes the roots of scene `handle`, or of every scene but the kept objects.
  void unloadScene(int handle, bool allButKept);
  void addSystem(std::unique_ptr<EngineSystem> system, int order);
  // Runs `hook` on every system in hook order; a system made by a hook joins the pass if its
  // place is after the system that made it.
  template <class Hook>
  void forEachSystem(Hook&& hook);

  void setUpLog();
  bool visible(const Component* c, FindMode mode) const;
  // A component that is a T, and the same as a T*.
  struct TypedComponent {
    Component* component;
    void* typed;
  };
  // The components that are a T, in the order of components_: made on the first look for a T,
  // then kept as components come and go, so that finding every enemy walks the enemies, not
  // every component with a type test on each.
  template <class T>
  const std::vector<TypedComponent>& componentsOf() const {
    auto [it, made] = typed_.try_emplace(std::type_index(typeid(T)));
    TypedComponents& list = it->second;
    if (made) {
      list.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
      for (Component* c : components_) {
        if (void* t = list.cast(c))
          list.members.push_back({c, t});
      }
    }
    return list.members;
  }
  void runStarts();
  void runPhysicsSteps();
  void removeDestroyed();
  void removeNow(SceneObject& object);
  void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out);

  EngineConfig config_;
  Engine* previous_ = nullptr;
  std::unique_ptr<Log> log_;
  std::unique_ptr<GameTime> time_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<ProcessContext> context_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  struct SystemEntry {
    int order;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<SystemEntry> systems_;  // in hook order; equal orders by first use
  // The systems by type, looked up many times a frame: a short list compared by the address of
  // the type's type_info (a statically linked program has one for each type), which costs less
  // than hashing the type's name as a type_index does.
  struct IndexedSystem {
    const std::type_info* type;
    EngineSystem* system;
  };
  EngineSystem* indexed(const std::type_info& type) const {
    for (const IndexedSystem& e : systemIndex_) {
      if (e.type == &type)
        return e.system;
    }
    return nullptr;
  }
  std::vector<IndexedSystem> systemIndex_;
  std::uint64_t systemsVersion_ = 0;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // removed ones are taken out at frame end
  struct TypedComponents {
    void* (*cast)(Component*) = nullptr;  // the component as a T, or null
    std::vector<TypedComponent> members;
  };
  mutable std::unordered_map<std::type_index, TypedComponents> typed_;
  // The members of each per-frame pass, in the order of components_: a component joins all four
  // when it starts (no pass calls one that has not) and is dropped from one at a frame end once
  // the base hook has taken it off that pass, or it was removed. So a pass walks only the
  // components that may still want it, and not the many that sit on inactive objects unstarted.
  struct Pass {
    std::uint8_t flag;
    std::vector<Component*> members;
  };
  Pass updatePass_;
  Pass lateUpdatePass_;
  Pass physicsStepPass_;
  Pass guiPass_;
  bool passesShrank_ = false;
  template <class Hook>
  void runPass(Pass& pass, Hook&& hook);
  void forgetChangedPose(SceneObject& o);
  void joinPasses(Component& c);
  void compactPasses();
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<SceneObject>> batchObjects_;
  int batchDepth_ = 0;
  std::uint64_t serial_ = 0;
  std::uint64_t physicsSteps_ = 0;
  std::uint64_t transformChanges_ = 0;
  std::uint64_t nameChanges_ = 0;
  std::vector<SceneObject*> changedPoses_;  // objects leave it before they go
  bool inFrame_ = false;
  int hookDepth_ = 0;
  bool removedSinceCompaction_ = false;
  FrontEnd* frontEnd_ = nullptr;
};

}  // namespace platform
