#pragma once
// Tweens: a property of a scene object eased from its value at the start to a target over a
// duration of game time. A tween ends early, silently, when its object or its owning component
// is destroyed. Only a tween owned by a component takes a completion callback, so a callback
// can never outlive what it captures; a routine can also wait for any tween with co_await.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {

class Component;
class SceneObject;
class GameTime;
class Scheduler;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };
// Tweens ease out (quadratic) unless told otherwise: quick to react, gentle to settle.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float applyEase(Ease ease, float t);

enum class TweenKind {
  LocalPosition,
  Position,
  LocalAxis,
  LocalRotation,
  Rotation,
  LocalScale,
  PunchScale
};
enum class LoopType { Restart, Yoyo };

class Tweens;

// A light handle to a running tween; reads as not playing once it has ended. In a routine,
// `co_await handle` waits until the tween ends: completed, killed, or its object or owner gone
// (a tween that has already ended does not wait). A tween looping for ever never ends by itself.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(double seconds);
  // Extra plays after the first; -1 repeats for ever.
  TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
  void kill();
  bool isPlaying() const;
  std::uint64_t id() const { return id_; }

  bool await_ready() const { return !isPlaying(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  friend class Tweens;
  friend class Tweener;
  TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}

 protected:
  Tweens* tweens_ = nullptr;
  std::uint64_t id_ = 0;
};

// A handle to a tween owned by a component: the only kind that takes a completion callback,
// which never runs once the owner is gone.
class OwnedTween : public TweenHandle {
 public:
  OwnedTween() = default;
  OwnedTween& onComplete(std::function<void()> callback);
  OwnedTween& setEase(Ease ease) {
    TweenHandle::setEase(ease);
    return *this;
  }
  OwnedTween& setDelay(double seconds) {
    TweenHandle::setDelay(seconds);
    return *this;
  }
  OwnedTween& setLoops(int loops, LoopType type = LoopType::Restart) {
    TweenHandle::setLoops(loops, type);
    return *this;
  }

 private:
  friend class Tweener;
  explicit OwnedTween(TweenHandle h) : TweenHandle(h) {}
};

class Tweens {
 public:
  // Tweens run on the engine's game time; routines waiting for them are woken through the
  // scheduler.
  Tweens(const GameTime& time, Scheduler& scheduler) : time_(time), scheduler_(scheduler) {}

  // `owner` (may be null) owns the tween: it never runs after the owner is gone. Tweens that
  // take a callback are made through the owner's tween() instead.
  TweenHandle moveLocal(SceneObject& target, Vec3 to, double duration, Component* owner = nullptr);
  TweenHandle move(SceneObject& target, Vec3 to, double duration, Component* owner = nullptr);
  // One axis (0 = x, 1 = y, 2 = z) of the local position.
  TweenHandle moveLocalAxis(SceneObject& target, int axis, float to, double duration,
                            Component* owner = nullptr);
  // Rotations turn the shortest way.
  TweenHandle rotateLocal(SceneObject& target, Quat to, double duration,
                          Component* owner = nullptr);
  TweenHandle rotate(SceneObject& target, Quat to, double duration, Component* owner = nullptr);
  TweenHandle scale(SceneObject& target, Vec3 to, double duration, Component* owner = nullptr);
  // Shakes the scale around its value and comes back to it: `vibrato` half-swings, the swings
  // away from `strength`'s direction scaled by `elasticity` (0 to 1), all fading out linearly.
  TweenHandle punchScale(SceneObject& target, Vec3 strength, double duration, int vibrato = 10,
                         float elasticity = 1.0f, Component* owner = nullptr);

  void killTweensOf(const SceneObject& target);
  std::size_t activeCount() const;

  // Engine side: brings every tween to this frame's game time.
  void advance();

 private:
  friend class TweenHandle;
  friend class OwnedTween;
  struct Waiter {
    std::uint32_t slot;
    std::uint32_t gen;
  };
  struct Tween {
    std::uint64_t id = 0;
    TweenKind kind = TweenKind::LocalPosition;
    int axis = 0;
    Ref<SceneObject> target;
    Ref<Component> owner;
    bool owned = false;
    Vec3 from{0.0f}, to{0.0f};
    Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    double duration = 0.0, delay = 0.0, elapsed = 0.0;
    double began = 0.0;  // game time at which the current play (with its delay) began
    Ease ease = kDefaultEase;
    int loops = 0;
    LoopType loopType = LoopType::Restart;
    int vibrato = 10;
    float elasticity = 1.0f;
    bool started = false;
    bool done = false;
    std::function<void()> complete;
    std::vector<Waiter> waiters;  // routines waiting for this tween to end
  };

  TweenHandle add(Tween t);
  Tween* find(std::uint64_t id);
  static void capture(Tween& t);
  static void apply(Tween& t, float progress);
  // Resumes the routines waiting for `t`; `t` may not be touched afterwards.
  void wakeWaiters(Tween& t);

  const GameTime& time_;
  Scheduler& scheduler_;
  std::vector<Tween> tweens_;
  std::uint64_t nextId_ = 1;
};

// Tween starters bound to an owning component: `tween().moveLocal(obj, to, 1.0)`.
class Tweener {
 public:
  Tweener(Tweens& tweens, Component& owner) : tweens_(tweens), owner_(owner) {}
  OwnedTween moveLocal(SceneObject& t, Vec3 to, double d) {
    return OwnedTween(tweens_.moveLocal(t, to, d, &owner_));
  }
  OwnedTween move(SceneObject& t, Vec3 to, double d) {
    return OwnedTween(tweens_.move(t, to, d, &owner_));
  }
  OwnedTween moveLocalAxis(SceneObject& t, int axis, float to, double d) {
    return OwnedTween(tweens_.moveLocalAxis(t, axis, to, d, &owner_));
  }
  OwnedTween rotateLocal(SceneObject& t, Quat to, double d) {
    return OwnedTween(tweens_.rotateLocal(t, to, d, &owner_));
  }
  OwnedTween rotateLocal(SceneObject& t, Vec3 eulerDegrees, double d) {
    return OwnedTween(tweens_.rotateLocal(t, quatFromEuler(eulerDegrees), d, &owner_));
  }
  OwnedTween rotate(SceneObject& t, Quat to, double d) {
    return OwnedTween(tweens_.rotate(t, to, d, &owner_));
  }
  OwnedTween scale(SceneObject& t, Vec3 to, double d) {
    return OwnedTween(tweens_.scale(t, to, d, &owner_));
  }
  OwnedTween punchScale(SceneObject& t, Vec3 strength, double d, int vibrato = 10,
                        float elasticity = 1.0f) {
    return OwnedTween(tweens_.punchScale(t, strength, d, vibrato, elasticity, &owner_));
  }

 private:
  Tweens& tweens_;
  Component& owner_;
};

}  // namespace platform
