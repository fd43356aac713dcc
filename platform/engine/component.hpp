#pragma once
// The base of every scene component: lifecycle hooks the engine calls, and the routines,
// scheduled calls and tweens a component owns. None of them outlive it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/contact.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {

class Engine;
class SceneObject;
class GameTime;
class SceneManager;
class Log;
class Random;
class AppServices;
class Tweener;

class Component : public Tracked {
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

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Demangled class name, for log lines.
  std::string typeName() const;

  // Operations reachable by name. Components that offer some override this.
  virtual const OperationTable& operations() const;
  // Calls a declared operation; an unknown name or a wrong argument type is an error line.
  bool invoke(std::string_view name, const OpArg& arg = {});

  // Routines. Starting one on an inactive object is an error line and does nothing.
  void startRoutine(Routine routine);
  void stopAllRoutines();
  std::size_t routineCount() const { return routineSlots_.size(); }

  // Scheduled calls of a declared member operation, due on game time. They keep running while
  // the object is inactive, and end with cancelScheduled() or the component.
  template <class C>
  void schedule(void (C::*fn)(), double delay) {
    scheduleMember(fn, delay, -1.0);
  }
  template <class C>
  void scheduleRepeating(void (C::*fn)(), double delay, double interval) {
    scheduleMember(fn, delay, interval);
  }
  bool schedule(std::string_view operation, double delay);
  bool scheduleRepeating(std::string_view operation, double delay, double interval);
  void cancelScheduled();
  void cancelScheduled(std::string_view operation);
  bool isScheduled() const;
  bool isScheduled(std::string_view operation) const;

  // Tweens owned by this component (see tweens.hpp).
  Tweener tween();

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
  void scheduleMember(void (C::*fn)(), double delay, double interval) {
    static_assert(std::is_base_of_v<Component, C>);
    C* self = dynamic_cast<C*>(this);
    if (!self) {
      reportForeignSchedule();
      return;
    }
    std::string_view name = operations().nameOf(fn);
    scheduleCall(
        name, [self, fn] { (self->*fn)(); }, delay, interval);
  }
  void scheduleCall(std::string_view name, std::function<void()> fn, double delay, double interval);
  void reportForeignSchedule();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // onCreate has run
  bool live_ = false;     // onEnable has run more recently than onDisable
  bool started_ = false;  // onStart has run
  bool startQueued_ = false;
  bool removed_ = false;  // taken out of the engine at the end of a frame
  std::uint8_t wants_ = kWantsUpdate | kWantsLateUpdate | kWantsPhysicsStep | kWantsGui;
  std::uint32_t callEpoch_ = 0;
  std::vector<std::uint32_t> routineSlots_;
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
