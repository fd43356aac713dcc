#pragma once
// The base of every scene component: lifecycle hooks the engine calls, and the routines,
// scheduled calls, tweens and signal connections a component owns. None of them outlive it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/clock.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/routine_owner.hpp"
#include "platform/engine/signal.hpp"

namespace platform {

class Engine;
class SceneObject;
class GameTime;
class SceneManager;
class Log;
class Random;
class AppServices;
class Tweener;

class Component : public RoutineOwner {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  GameTime& time() const;
  SceneManager& scenes() const;
  Log& log() const;
  Random& random() const;
  AppServices& app() const;

  // When the engine took this component in: components are listed, and "the first" one is
  // found, in this order.
  std::uint64_t order() const { return order_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Demangled class name, for log lines.
  std::string typeName() const;
  std::string ownerName() const override { return typeName(); }

  // Operations reachable by name. Components that offer some override this.
  virtual const OperationTable& operations() const;
  // Calls a declared operation; an unknown name or a wrong argument type is an error line.
  bool invoke(std::string_view name, const OpArg& arg = {});

  // Routines, on game time unless told otherwise. Starting one on an inactive object is an error
  // line and does nothing.
  void startRoutine(Routine routine, Clock clock = Clock::Game);
  void stopAllRoutines();

  // Scheduled calls of a declared member operation, due on game time unless told otherwise. They
  // keep running while the object is inactive, and end with cancelScheduled() or the component.
  template <class C>
  void schedule(void (C::*fn)(), double delay, Clock clock = Clock::Game) {
    scheduleMember(fn, delay, -1.0, clock);
  }
  template <class C>
  void scheduleRepeating(void (C::*fn)(), double delay, double interval,
                         Clock clock = Clock::Game) {
    scheduleMember(fn, delay, interval, clock);
  }
  bool schedule(std::string_view operation, double delay, Clock clock = Clock::Game);
  bool scheduleRepeating(std::string_view operation, double delay, double interval,
                         Clock clock = Clock::Game);
  void cancelScheduled();
  void cancelScheduled(std::string_view operation);
  bool isScheduled() const;
  bool isScheduled(std::string_view operation) const;

  // Tweens owned by this component (see tweens.hpp); only owned tweens take callbacks.
  Tweener tween();

  // Signal connections owned by this component. `connect` ends at onDisable (so a subscriber
  // connects in onEnable) and when the component is removed; `connectForLife` lasts until the
  // component is removed, through disabling. Handlers are members taking the signal's
  // arguments by const reference, or any callable taking them.
  template <class C, class... A>
  void connect(Signal<A...>& signal, void (C::*handler)(const A&...)) {
    if (auto fn = bindMember(handler))
      enabledConnections_.push_back(signal.subscribe(std::move(fn)));
  }
  template <class... A>
  void connect(Signal<A...>& signal, std::type_identity_t<std::function<void(const A&...)>> fn) {
    enabledConnections_.push_back(signal.subscribe(std::move(fn)));
  }
  template <class C, class... A>
  void connectForLife(Signal<A...>& signal, void (C::*handler)(const A&...)) {
    if (auto fn = bindMember(handler))
      lifeConnections_.push_back(signal.subscribe(std::move(fn)));
  }
  template <class... A>
  void connectForLife(Signal<A...>& signal,
                      std::type_identity_t<std::function<void(const A&...)>> fn) {
    lifeConnections_.push_back(signal.subscribe(std::move(fn)));
  }
  std::size_t connectionCount() const {
    return enabledConnections_.size() + lifeConnections_.size();
  }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  // The base versions of the per-frame hooks take the component off that pass, so
  // components pay only for the hooks they override.
  virtual void onUpdate() { wants_ &= ~kWantsUpdate; }
  virtual void onLateUpdate() { wants_ &= ~kWantsLateUpdate; }
  virtual void onPhysicsStep() { wants_ &= ~kWantsPhysicsStep; }
  virtual void onGui() { wants_ &= ~kWantsGui; }
  virtual void onDestroy() {}
  virtual void onTriggerEnter(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerExit(const Contact&) {}
  virtual void onCollisionEnter(const Contact&) {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Scheduler;
  friend class ContactDispatch;

  static constexpr std::uint8_t kWantsUpdate = 1;
  static constexpr std::uint8_t kWantsLateUpdate = 2;
  static constexpr std::uint8_t kWantsPhysicsStep = 4;
  static constexpr std::uint8_t kWantsGui = 8;

  template <class C>
  void scheduleMember(void (C::*fn)(), double delay, double interval, Clock clock) {
    static_assert(std::is_base_of_v<Component, C>);
    C* self = dynamic_cast<C*>(this);
    if (!self) {
      reportForeignSchedule();
      return;
    }
    std::string_view name = operations().nameOf(fn);
    scheduleCall(
        name, [self, fn] { (self->*fn)(); }, delay, interval, clock);
  }
  void scheduleCall(std::string_view name, std::function<void()> fn, double delay, double interval,
                    Clock clock);
  void reportForeignSchedule();
  // A member handler bound to this component; empty, after an error line, when the handler
  // belongs to another component type.
  template <class C, class... A>
  std::function<void(const A&...)> bindMember(void (C::*handler)(const A&...)) {
    static_assert(std::is_base_of_v<Component, C>);
    C* self = dynamic_cast<C*>(this);
    if (!self) {
      reportForeignConnect();
      return {};
    }
    return [self, handler](const A&... args) { (self->*handler)(args...); };
  }
  void reportForeignConnect();
  // Called by the engine after onDisable (`all` false) and at removal (`all` true).
  void endConnections(bool all);

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // onCreate has run
  bool live_ = false;     // onEnable has run more recently than onDisable
  bool started_ = false;  // onStart has run
  bool startQueued_ = false;
  bool removed_ = false;  // taken out of the engine at the end of a frame
  std::uint8_t wants_ = kWantsUpdate | kWantsLateUpdate | kWantsPhysicsStep | kWantsGui;
  std::uint64_t order_ = 0;  // when the engine took it in; orders the per-frame passes
  std::uint32_t callEpoch_ = 0;
  std::vector<Connection> enabledConnections_;
  std::vector<Connection> lifeConnections_;
};

// How the physics layer hands trigger and collision events to a component.
class ContactDispatch {
 public:
  static void triggerEnter(Component& c, const Contact& k) { c.onTriggerEnter(k); }
  static void triggerStay(Component& c, const Contact& k) { c.onTriggerStay(k); }
  static void triggerExit(Component& c, const Contact& k) { c.onTriggerExit(k); }
  static void collisionEnter(Component& c, const Contact& k) { c.onCollisionEnter(k); }
};

}  // namespace platform
