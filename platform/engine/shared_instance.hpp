#pragma once
// The one registration for components that make themselves the run's shared instance of their
// kind (a spawner, a cash screen, the coin service, the ad manager, the mission manager): a
// handle kept in the engine's process context, so a removed instance reads as none and a fresh
// engine starts with none. Registration always goes through the registering component's own
// engine; only the game's statics read it through the current one.
//
//   void EnemySpawner::onCreate() { platform::SharedInstance<EnemySpawner>::set(*this); }
//   EnemySpawner* EnemySpawner::Instance() { return platform::SharedInstance<EnemySpawner>::get();
//   }

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

template <class T>
class SharedInstance {
 public:
  // The registered instance of `engine`'s run, or null.
  static T* of(Engine& engine) { return slot(engine).get(); }
  // Through the current engine: for the game's own statics.
  static T* get() { return of(Engine::current()); }
  // Makes `instance` the shared one of its own engine's run; returns the one it replaces (null
  // when there was none, or it was this one).
  template <class C>
  static T* set(C& instance) {
    static_assert(std::is_base_of_v<Component, C>);
    Ref<T>& s = slot(instance.engine());
    T* earlier = s.get();
    s = static_cast<T*>(&instance);
    return earlier == static_cast<T*>(&instance) ? nullptr : earlier;
  }
  static void clear(Engine& engine) { slot(engine).reset(); }

 private:
  struct Slot {
    Ref<T> instance;
  };
  static Ref<T>& slot(Engine& engine) { return engine.context().get<Slot>().instance; }
};

}  // namespace platform
