/*
 * Runs the game world of one thread: it owns the scene objects, systems and services, and moves
 * them on frame by frame. Activity changes pass through refreshComponent, which brings a
 * component's hooks in line with its object's state and queues its start; runStarts then enters it
 * in the per-frame passes. Destruction is asked for at one time and done later: destroy() only
 * queues, removeNow runs the last hooks and marks, and removeDestroyed drops the pointers and then
 * frees. Hooks may create, disable or destroy at nearly any point, so loops that call them work on
 * swapped-out lists, handles or indices.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/engine/component.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/scheduler.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/engine/type_name.hpp"

namespace platform {

namespace {
// The newest live engine of this thread; older ones hang off it through previous_, so a nested
// engine can end and hand the role back.
thread_local Engine* gCurrent = nullptr;
// More physics steps than this in one frame are dropped: a stalled frame must not make the
// next one spend seconds catching up.
constexpr int kMaxPhysicsStepsPerFrame = 50;
}  // namespace

// previous_ takes the old gCurrent before the body replaces it. While the services are being
// built, current() therefore still gives the outer engine, or aborts if there is none.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previous_(gCurrent),
      log_(std::make_unique<Log>()),
      time_(std::make_unique<GameTime>()),
      random_(std::make_unique<Random>(config_.seed)),
      context_(std::make_unique<ProcessContext>()),
      scheduler_(std::make_unique<Scheduler>(*time_, *log_)),
      tweens_(std::make_unique<Tweens>(*time_, *scheduler_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      updatePass_{Component::kWantsUpdate, {}},
      lateUpdatePass_{Component::kWantsLateUpdate, {}},
      physicsStepPass_{Component::kWantsPhysicsStep, {}},
      guiPass_{Component::kWantsGui, {}} {
  gCurrent = this;
  setUpLog();
}

// Level, echo and capture are set before anything can be logged. The data folder is resolved even
// without a log file, because AppServices needs it.
void Engine::setUpLog() {
  log_->setLevel(config_.logLevel);
  log_->setEchoToStderr(config_.logToStderr,
                        config_.quietStderr ? LogLevel::Error : LogLevel::Debug);
  log_->setCapture(config_.captureLog);
  const auto folder = resolveDataFolder(config_.dataDir);
  app_ = std::make_unique<AppServices>(folder, config_.packageIdentifier, config_.platform,
                                       log_.get());
  // Problems met on the way to the file are written after the run's first line, so the file
  // always starts with it.
  std::string problem;
  if (config_.logToFile) {
    const std::filesystem::path file =
        config_.logFile.empty() ? folder / "paradrop.log" : config_.logFile;
    // The error code overload keeps a folder that cannot be made from throwing out of the
    // constructor; the run goes on without a log file.
    std::error_code ec;
    if (file.has_parent_path())
      std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      problem = "Folder " + file.parent_path().string() +
                " of the log file could not be created (" + ec.message() + ")";
    } else {
      log_->openFile(file, &problem);
    }
  }
  if (!config_.firstLogLine.empty())
    log_->info(config_.firstLogLine);
  if (!problem.empty())
    log_->error(problem);
}

Engine::~Engine() {
  // Objects go first, with their hooks, while every service they may call still exists.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // Only roots are removed here, as removeNow takes each one's whole subtree. The loop goes by
    // index and reads the size afresh each turn because a hook may append objects.
    SceneObject& o = *objects_[i];
    if (!o.parent_)
      removeNow(o);
  }
  // These lists hold bare pointers to components that the objects own, so they are emptied before
  // the objects are freed.
  components_.clear();
  typed_.clear();
  for (Pass* pass : {&updatePass_, &lateUpdatePass_, &physicsStepPass_, &guiPass_})
    pass->members.clear();
  objects_.clear();
  // Systems go while the scheduler still exists, since their destructor stops their routines
  // through it.
  systems_.clear();
  context_->clear();
  // Engines may end in any order: take this one out of the chain of live ones wherever it is,
  // so the current engine stays the newest live one and never a dead one.
  if (gCurrent == this) {
    gCurrent = previous_;
  } else {
    // With engines A, B, C started in that order, ending B first makes C point to A; ending C
    // later then makes A current, not the dead B.
    for (Engine* e = gCurrent; e; e = e->previous_) {
      if (e->previous_ == this) {
        e->previous_ = previous_;
        break;
      }
    }
  }
}

EngineSystem::~EngineSystem() {
  if (owner_)
    owner_->scheduler().stopAll(*this);
}

std::string EngineSystem::ownerName() const {
  return demangledTypeName(typeid(*this));
}

void EngineSystem::startRoutine(Routine routine, Clock clock) {
  if (!owner_) {
    // Only reachable from a system's constructor, before the engine has handed it over.
    std::fputs("paradrop: an engine system started a routine before it was registered\n", stderr);
    return;
  }
  owner_->scheduler().start(*this, std::move(routine), clock);
}

void EngineSystem::stopAllRoutines() {
  if (owner_)
    owner_->scheduler().stopAll(*this);
}

// Keeps systems sorted by order, and equal orders in the sequence they were added: with orders 0,
// 10 and 20 present, another 10 goes in just before the 20. The version bump tells a running
// forEachSystem that positions may have moved.
void Engine::addSystem(std::unique_ptr<EngineSystem> system, int order) {
  system->owner_ = this;
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const SystemEntry& e) { return o < e.order; });
  systems_.insert(at, SystemEntry{order, std::move(system)});
  ++systemsVersion_;
}

template <class Hook>
void Engine::forEachSystem(Hook&& hook) {
  std::uint64_t version = systemsVersion_;
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    // The pointer stays good when an insertion moves the entries, since only the owning unique_ptr
    // moves and not the system.
    EngineSystem* s = systems_[i].system.get();
    hook(*s);
    if (systemsVersion_ != version) {
      // A hook made a system: carry on after this one in the new order.
      version = systemsVersion_;
      // Finds the current system again by address. If B at index 1 of A, B, C adds a system ahead
      // of itself, B moves to 2 and the loop goes on with C instead of running B twice. The new
      // system waits for the next round; one placed after B still runs in this one.
      for (std::size_t j = 0; j < systems_.size(); ++j) {
        if (systems_[j].system.get() == s) {
          i = j;
          break;
        }
      }
    }
  }
}

// Hands over the noted objects and clears their flags, so that a later move can be noted again.
// Swapping leaves the caller's old buffer here, and both vectors keep their capacity from call to
// call.
void Engine::takeChangedPoses(std::vector<SceneObject*>& out) {
  out.clear();
  out.swap(changedPoses_);
  for (SceneObject* o : out)
    o->poseNoted_ = false;
}

void Engine::forgetChangedPose(SceneObject& o) {
  std::erase(changedPoses_, &o);
  o.poseNoted_ = false;
}

// Resumed routines count as hooks too, though they run outside any HookScope.
bool Engine::inHook() const {
  return hookDepth_ > 0 || scheduler_->resuming();
}

Engine& Engine::current() {
  if (!gCurrent) {
    std::fputs("paradrop: no engine is running on this thread\n", stderr);
    std::abort();
  }
  return *gCurrent;
}

Engine* Engine::currentOrNull() {
  return gCurrent;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
  SceneObject& o = *owned;
  o.serial_ = nextSerial();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.sceneHandle_ = parent->sceneHandle_;
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    // A root belongs to the scene being built, if there is one, otherwise to the active scene. A
    // child takes its parent's scene instead.
    o.sceneHandle_ =
        scenes_->buildingHandle() ? scenes_->buildingHandle() : scenes_->activeHandle();
  }
  objects_.push_back(std::move(owned));
  return o;
}

SceneObject& Engine::instantiate(const Template& t, SceneObject* parent) {
  // While the batch is open, refreshComponent only notes objects, so no hook runs before the build
  // function has finished the whole tree.
  beginBatch();
  SceneObject& root = createObject(t.name, parent);
  if (t.build)
    t.build(root);
  endBatch();
  return root;
}

SceneObject& Engine::instantiate(const Template& t, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
  beginBatch();
  SceneObject& root = createObject(t.name, parent);
  if (t.build)
    t.build(root);
  // The pose is set before the batch ends, so onCreate and onEnable already see the object in its
  // final place.
  root.setPosition(position);
  root.setRotation(rotation);
  endBatch();
  return root;
}

// Only queues: the object stays usable until removeDestroyed runs, normally at the end of the
// frame. The flag keeps a second call from queueing it again.
void Engine::destroy(SceneObject& object) {
  if (object.destroying_ || object.removed_)
    return;
  object.destroying_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.removed_)
    return;
  // A component can be queued twice, as it has no flag like the object's; removeDestroyed skips
  // the second entry through removed_.
  componentDestroyQueue_.emplace_back(&component);
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->removed_ && o->activeInHierarchy_ && o->tag_ == tag)
      return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (!o->removed_ && o->activeInHierarchy_ && o->tag_ == tag)
      out.push_back(o.get());
  }
  return out;
}

SceneObject* Engine::find(std::string_view name, FindMode mode) const {
  for (const auto& o : objects_) {
    if (o->removed_ || o->name_ != name)
      continue;
    if (mode == FindMode::ActiveOnly && !o->activeInHierarchy_)
      continue;
    return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->removed_)
      out.push_back(o.get());
  }
  return out;
}

std::size_t Engine::objectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->removed_; }));
}

bool Engine::visible(const Component* c, FindMode mode) const {
  if (c->removed_)
    return false;
  return mode == FindMode::IncludeInactive || c->isActiveAndEnabled();
}

void Engine::registerComponent(Component& c) {
  c.order_ = nextSerial();
  components_.push_back(&c);
  // Adds the component to each existing per-type list it fits. The converted pointer is stored
  // beside the Component pointer because the two addresses can differ under multiple inheritance.
  for (auto& [type, list] : typed_) {
    if (void* t = list.cast(&c))
      list.members.push_back({&c, t});
  }
}

void Engine::joinPasses(Component& c) {
  const auto earlier = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  for (Pass* pass : {&updatePass_, &lateUpdatePass_, &physicsStepPass_, &guiPass_}) {
    auto& m = pass->members;
    // Keeps each pass sorted by the order of registration, not of starting: a component with order
    // 5 that starts late goes between those with 3 and 9.
    m.insert(std::upper_bound(m.begin(), m.end(), &c, earlier), &c);
  }
}

template <class Hook>
void Engine::runPass(Pass& pass, Hook&& hook) {
  const std::size_t n = pass.members.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = pass.members[i];
    // A component that an earlier hook of this pass disabled or removed is no longer live, so it
    // is skipped although it is still listed.
    if ((c->wants_ & pass.flag) && c->live_ && c->started_) {
      hook(*c);
      // An unoverridden hook clears its own bit when first called; this notes that the pass has an
      // entry to drop at the end of the frame.
      passesShrank_ = passesShrank_ || !(c->wants_ & pass.flag);
    }
  }
}

void Engine::compactPasses() {
  for (Pass* pass : {&updatePass_, &lateUpdatePass_, &physicsStepPass_, &guiPass_}) {
    const std::uint8_t flag = pass->flag;
    std::erase_if(pass->members,
                  [flag](const Component* c) { return c->removed_ || !(c->wants_ & flag); });
  }
}

void Engine::endBatch() {
  // Only the outermost batch delivers, so a template that instantiates others while building gets
  // its hooks once everything is built.
  if (batchDepth_ == 0 || --batchDepth_ > 0)
    return;
  std::vector<Ref<SceneObject>> objects;
  // The list is emptied before any hook runs, because a hook may open a batch of its own and fill
  // it again.
  objects.swap(batchObjects_);
  for (auto& ref : objects) {
    SceneObject* o = ref.get();
    if (!o || o->removed_)
      continue;
    std::vector<Ref<Component>> snapshot;
    for (auto& c : o->components_)
      snapshot.emplace_back(c.get());
    for (auto& c : snapshot) {
      if (c)
        refreshComponent(*c);
    }
  }
}

void Engine::refreshActivation(SceneObject& object) {
  std::vector<SceneObject*> changed;
  // The flags of the whole subtree change before the first hook runs, so no hook sees a
  // half-switched tree.
  object.refreshActiveInHierarchy(changed);
  if (changed.empty())
    return;
  std::vector<Ref<Component>> snapshot;
  for (SceneObject* o : changed) {
    for (auto& c : o->components_)
      snapshot.emplace_back(c.get());
  }
  for (auto& c : snapshot) {
    if (c)
      refreshComponent(*c);
  }
}

namespace {
// Counts the lifecycle hooks on the stack, so a load asked for inside one can wait.
struct HookScope {
  explicit HookScope(int& depth) : depth_(depth) { ++depth_; }
  ~HookScope() { --depth_; }
  int& depth_;
};
}  // namespace

// Compares what the component should be with its flags and runs just the hooks that are missing,
// so repeated calls do no harm. Each flag is set before its hook, so a hook that leads back here
// does not run itself again.
void Engine::refreshComponent(Component& c) {
  if (c.removed_)
    return;
  HookScope hooks(hookDepth_);
  SceneObject& o = *c.object_;
  if (batchDepth_ > 0) {
    // Only the last entry is checked for a duplicate; an object queued twice is merely refreshed
    // twice.
    if (batchObjects_.empty() || batchObjects_.back().get() != &o)
      batchObjects_.emplace_back(&o);
    return;
  }
  // The enabled flag is not asked here: a disabled component on an active object still gets
  // onCreate, but not onEnable.
  if (o.activeInHierarchy_ && !c.created_) {
    c.created_ = true;
    c.onCreate();
    if (c.removed_)
      return;
  }
  // Worked out after onCreate, which may itself have changed the enabled flag or the object's
  // activity.
  const bool want = o.activeInHierarchy_ && c.enabled_ && c.created_;
  if (want && !c.live_) {
    c.live_ = true;
    c.onEnable();
    // Switching off and on again before the next runStarts does not queue a second start.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.emplace_back(&c);
    }
  } else if (!want && c.live_) {
    c.live_ = false;
    c.onDisable();
    c.endConnections(false);
  }
  // Routines end with their object's activity, not with the component's enabled flag.
  if (!o.activeInHierarchy_ && c.routineCount() != 0)
    scheduler_->stopAll(c);
}

void Engine::runFrame() {
  runFrame(config_.fixedStep);
}

void Engine::runFrame(double unscaledDelta) {
  // The order matters: pending scene changes come before the starts, so what they bring in can
  // start this frame, while something made in onUpdate starts in the next. Removal comes last,
  // after drawing, so objects destroyed during the frame are still there for its later passes.
  inFrame_ = true;
  time_->beginFrame(unscaledDelta);
  forEachSystem([](EngineSystem& s) { s.frameStart(); });
  scenes_->applyPending();
  runStarts();
  runPhysicsSteps();
  runPass(updatePass_, [](Component& c) { c.onUpdate(); });
  scheduler_->resumeDue();
  scheduler_->runDueCalls();
  tweens_->advance();
  runPass(lateUpdatePass_, [](Component& c) { c.onLateUpdate(); });
  runPass(guiPass_, [](Component& c) { c.onGui(); });
  forEachSystem([](EngineSystem& s) { s.lateFrame(); });
  if (frontEnd_)
    frontEnd_->draw(*this);
  removeDestroyed();
  inFrame_ = false;
}

void Engine::runFrames(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i)
    runFrame();
}

void Engine::runFor(double seconds) {
  // A part of a frame counts as a whole one: 0.05 s at a step of 0.02 gives 2.5, so 3 frames. The
  // small subtraction stops a rounding error just above a whole number from adding a frame.
  const auto frames = static_cast<std::uint64_t>(std::ceil(seconds / config_.fixedStep - 1e-9));
  runFrames(frames);
}

void Engine::runStarts() {
  if (pendingStart_.empty())
    return;
  std::vector<Ref<Component>> starting;
  // Components enabled by an onStart here land in the emptied queue and start in the next frame.
  starting.swap(pendingStart_);
  for (auto& ref : starting) {
    Component* c = ref.get();
    if (!c || c->removed_)
      continue;
    // Cleared even if the component has been disabled meanwhile, so that its next onEnable can
    // queue the start again.
    c->startQueued_ = false;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      joinPasses(*c);
      c->onStart();
    }
  }
}

void Engine::runPhysicsSteps() {
  const double step = GameTime::kPhysicsStep;
  int steps = 0;
  // Steps are counted from the start of the run instead of summing up leftovers, so no drift
  // builds up. With a step of 0.02 and game time at 0.05, the steps for 0.02 and 0.04 run and the
  // third waits for 0.06. Frozen game time brings no steps.
  while (static_cast<double>(physicsSteps_ + 1) * step <= time_->time() + Scheduler::kTimeEpsilon) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      // Counts the dropped steps as done. If 100 steps are due at once, 50 run and the counter
      // jumps to 100, so the next frame owes nothing old.
      physicsSteps_ =
          static_cast<std::uint64_t>(std::floor(time_->time() / step + Scheduler::kTimeEpsilon));
      break;
    }
    ++physicsSteps_;
    runPass(physicsStepPass_, [](Component& c) { c.onPhysicsStep(); });
    forEachSystem([step](EngineSystem& s) { s.physicsStep(step); });
  }
}

void Engine::collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (SceneObject* ch : object.children_)
    collectSubtree(*ch, out);
}

// Runs the closing hooks of a whole subtree, parents before children, and marks it removed.
// Nothing is freed here; that is left to removeDestroyed, so pointers held further up the call
// stack stay valid until then.
void Engine::removeNow(SceneObject& object) {
  if (object.removed_)
    return;
  HookScope hooks(hookDepth_);
  std::vector<SceneObject*> subtree;
  collectSubtree(object, subtree);
  for (SceneObject* o : subtree)
    o->destroying_ = true;
  // Hooks first, while the whole tree still exists.
  std::vector<Ref<Component>> comps;
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_)
      comps.emplace_back(c.get());
  }
  // Every component is disabled before the first onDestroy, so no onDestroy meets a live component
  // among those collected.
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (c && c->live_) {
      c->live_ = false;
      c->onDisable();
    }
    if (c)
      c->endConnections(true);
  }
  for (auto& ref : comps) {
    Component* c = ref.get();
    // A component whose object was never active has had no onCreate, and so gets no onDestroy
    // either.
    if (c && c->created_ && !c->removed_)
      c->onDestroy();
  }
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c)
      continue;
    // Comes after the hooks, so routines they started end as well.
    scheduler_->stopAll(*c);
    c->removed_ = true;
  }
  // Only the top of the subtree is cut from its parent; links inside it stay until the objects are
  // freed.
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
    object.transformChanged();
  }
  for (SceneObject* o : subtree)
    o->removed_ = true;
  removedSinceCompaction_ = true;
}

void Engine::unloadScene(int handle, bool allButKept) {
  std::vector<Ref<SceneObject>> roots;
  for (auto& o : objects_) {
    if (o->removed_ || o->parent_)
      continue;
    // Handle 0 marks kept objects, which allButKept spares. Only roots are compared; children go
    // with their root.
    const bool match = allButKept ? o->sceneHandle_ != 0 : o->sceneHandle_ == handle;
    if (match)
      roots.emplace_back(o.get());
  }
  for (auto& r : roots) {
    if (r)
      removeNow(*r);
  }
  removeDestroyed();
}

void Engine::removeDestroyed() {
  // Hooks of removed objects may destroy more; loop until nothing is left to remove.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<SceneObject>> objs;
    // Taking the whole queue first lets the hooks add to a fresh one, which the outer loop then
    // picks up.
    objs.swap(destroyQueue_);
    for (auto& r : objs) {
      if (r)
        removeNow(*r);
    }
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || c->removed_)
        continue;
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
      }
      c->endConnections(true);
      if (c->created_)
        c->onDestroy();
      scheduler_->stopAll(*c);
      c->removed_ = true;
      removedSinceCompaction_ = true;
    }
  }
  if (passesShrank_ || removedSinceCompaction_) {
    passesShrank_ = false;
    // The passes are trimmed before anything is freed, because the check reads removed_ through
    // their bare pointers.
    compactPasses();
  }
  if (!removedSinceCompaction_)
    return;
  removedSinceCompaction_ = false;
  // The bare pointer lists are cleaned first and the owners last: freeing a component earlier
  // would make these checks read dead memory.
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](const Component* c) { return c->removed_; }),
                    components_.end());
  for (auto& [type, list] : typed_)
    std::erase_if(list.members, [](const TypedComponent& m) { return m.component->removed_; });
  for (auto& o : objects_) {
    if (o->removed_)
      continue;
    // Covers components removed singly from objects that live on; those of removed objects are
    // freed with their object below.
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->removed_; }),
             cs.end());
  }
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->removed_; }),
      objects_.end());
}

}  // namespace platform
