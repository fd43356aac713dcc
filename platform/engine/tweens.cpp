#include "platform/engine/tweens.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/easing.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/scheduler.hpp"

namespace platform {

float applyEase(Ease ease, float t) {
  // The library's curves expect 0..1.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return glm::linearInterpolation(t);
    case Ease::InQuad:
      return glm::quadraticEaseIn(t);
    case Ease::OutQuad:
      return glm::quadraticEaseOut(t);
    case Ease::InOutQuad:
      return glm::quadraticEaseInOut(t);
    case Ease::OutCubic:
      return glm::cubicEaseOut(t);
    case Ease::InOutSine:
      return glm::sineEaseInOut(t);
    case Ease::OutBack:
      return glm::backEaseOut(t);  // overshoot 1.70158: about a tenth past the target
  }
  return t;
}

OwnedTween& OwnedTween::onComplete(std::function<void()> callback) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr)
    t->complete = std::move(callback);
  return *this;
}

void TweenHandle::await_suspend(Routine::Handle h) const {
  Scheduler& scheduler = *h.promise().scheduler;
  const std::uint32_t slot = h.promise().slot;
  const std::uint32_t gen = scheduler.waitWake(slot);
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr)
    t->waiters.push_back({slot, gen});
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) {
    t->ease = ease;
    // A tween with no duration was applied when it was made; apply it again with its new ease.
    if (t->started && t->duration <= 0.0)
      Tweens::apply(*t, 1.0f);
  }
  return *this;
}

TweenHandle& TweenHandle::setDelay(double seconds) {
  auto* t = tweens_ ? tweens_->find(id_) : nullptr;
  if (t && t->elapsed == 0.0) {
    t->delay = std::max(0.0, seconds);
    // Its start value is taken when the delay is over.
    t->started = t->delay <= 0.0;
  }
  return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) {
    t->loops = loops;
    t->loopType = type;
  }
  return *this;
}

void TweenHandle::kill() {
  if (auto* t = tweens_ ? tweens_->find(id_) : nullptr)
    t->done = true;
}

bool TweenHandle::isPlaying() const {
  const auto* t = tweens_ ? tweens_->find(id_) : nullptr;
  return t && !t->done;
}

void Tweens::wakeWaiters(Tween& t) {
  if (t.waiters.empty())
    return;
  const std::vector<Waiter> waiters = std::move(t.waiters);
  t.waiters.clear();
  // A woken routine may add tweens: `t` is not touched after this.
  for (const Waiter& w : waiters)
    scheduler_.wake(w.slot, w.gen);
}

Tweens::Tween* Tweens::find(std::uint64_t id) {
  // Handles are mostly used right after the tween was made: search from the back.
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
    if (it->id == id)
      return &*it;
  }
  return nullptr;
}

void Tweens::capture(Tween& t) {
  SceneObject& o = *t.target;
  switch (t.kind) {
    case TweenKind::LocalPosition:
    case TweenKind::LocalAxis:
      t.from = o.localPosition();
      break;
    case TweenKind::Position:
      t.from = o.position();
      break;
    case TweenKind::LocalRotation:
      t.qFrom = o.localRotation();
      break;
    case TweenKind::Rotation:
      t.qFrom = o.rotation();
      break;
    case TweenKind::LocalScale:
    case TweenKind::PunchScale:
      t.from = o.localScale();
      break;
  }
  if (t.kind == TweenKind::LocalAxis) {
    const float target = t.to[t.axis];
    t.to = t.from;
    t.to[t.axis] = target;
  }
}

void Tweens::apply(Tween& t, float progress) {
  SceneObject* o = t.target.get();
  if (!o)
    return;
  if (t.kind == TweenKind::PunchScale) {
    float wave = std::sin(glm::pi<float>() * static_cast<float>(t.vibrato) * progress);
    if (wave < 0.0f)
      wave *= t.elasticity;
    o->setLocalScale(t.from + t.to * (wave * (1.0f - progress)));
    return;
  }
  const float e = applyEase(t.ease, progress);
  switch (t.kind) {
    case TweenKind::LocalPosition:
    case TweenKind::LocalAxis: {
      Vec3 p = o->localPosition();
      const Vec3 v = t.from + (t.to - t.from) * e;
      if (t.kind == TweenKind::LocalAxis) {
        p[t.axis] = v[t.axis];
      } else {
        p = v;
      }
      o->setLocalPosition(p);
      break;
    }
    case TweenKind::Position:
      o->setPosition(t.from + (t.to - t.from) * e);
      break;
    case TweenKind::LocalRotation:
      o->setLocalRotation(glm::slerp(t.qFrom, t.qTo, e));
      break;
    case TweenKind::Rotation:
      o->setRotation(glm::slerp(t.qFrom, t.qTo, e));
      break;
    case TweenKind::LocalScale:
      o->setLocalScale(t.from + (t.to - t.from) * e);
      break;
    case TweenKind::PunchScale:
      break;
  }
}

TweenHandle Tweens::add(Tween t) {
  t.id = nextId_++;
  t.began = time_.time();
  t.started = true;
  capture(t);
  // A tween with no duration takes effect at once; it completes on the next tween step.
  if (t.duration <= 0.0)
    apply(t, 1.0f);
  tweens_.push_back(std::move(t));
  return TweenHandle(this, tweens_.back().id);
}

namespace {
template <class T>
T make(TweenKind kind, SceneObject& target, double duration, Component* owner) {
  T t;
  t.kind = kind;
  t.target = Ref<SceneObject>(&target);
  t.owner = Ref<Component>(owner);
  t.owned = owner != nullptr;
  // A NaN duration would never finish: such a tween takes effect at once.
  t.duration = std::isnan(duration) ? 0.0 : duration;
  return t;
}
}  // namespace

TweenHandle Tweens::moveLocal(SceneObject& target, Vec3 to, double duration, Component* owner) {
  auto t = make<Tween>(TweenKind::LocalPosition, target, duration, owner);
  t.to = to;
  return add(std::move(t));
}

TweenHandle Tweens::move(SceneObject& target, Vec3 to, double duration, Component* owner) {
  auto t = make<Tween>(TweenKind::Position, target, duration, owner);
  t.to = to;
  return add(std::move(t));
}

TweenHandle Tweens::moveLocalAxis(SceneObject& target, int axis, float to, double duration,
                                  Component* owner) {
  auto t = make<Tween>(TweenKind::LocalAxis, target, duration, owner);
  t.axis = std::clamp(axis, 0, 2);
  t.to[t.axis] = to;
  return add(std::move(t));
}

TweenHandle Tweens::rotateLocal(SceneObject& target, Quat to, double duration, Component* owner) {
  auto t = make<Tween>(TweenKind::LocalRotation, target, duration, owner);
  t.qTo = glm::normalize(to);
  return add(std::move(t));
}

TweenHandle Tweens::rotate(SceneObject& target, Quat to, double duration, Component* owner) {
  auto t = make<Tween>(TweenKind::Rotation, target, duration, owner);
  t.qTo = glm::normalize(to);
  return add(std::move(t));
}

TweenHandle Tweens::scale(SceneObject& target, Vec3 to, double duration, Component* owner) {
  auto t = make<Tween>(TweenKind::LocalScale, target, duration, owner);
  t.to = to;
  return add(std::move(t));
}

TweenHandle Tweens::punchScale(SceneObject& target, Vec3 strength, double duration, int vibrato,
                               float elasticity, Component* owner) {
  auto t = make<Tween>(TweenKind::PunchScale, target, duration, owner);
  t.to = strength;
  t.vibrato = std::max(vibrato, 1);
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  t.ease = Ease::Linear;
  return add(std::move(t));
}

void Tweens::killTweensOf(const SceneObject& target) {
  for (auto& t : tweens_) {
    if (t.target.get() == &target)
      t.done = true;
  }
}

std::size_t Tweens::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.done; }));
}

void Tweens::advance() {
  // Elapsed time is read off the game clock rather than summed from frame durations, so a tween
  // made during a frame does not count that frame, and one of d seconds ends at the first frame
  // whose game time has reached its start plus d, as routine waits and scheduled calls do.
  const double now = time_.time();
  constexpr double kReached = Scheduler::kTimeEpsilon;
  // Tweens made by completion callbacks start advancing on the next frame.
  const std::size_t n = tweens_.size();
  bool anyDone = false;
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.done) {
      // Killed since the last step.
      anyDone = true;
      wakeWaiters(t);
      continue;
    }
    if (!t.target || (t.owned && !t.owner)) {
      t.done = true;
      anyDone = true;
      wakeWaiters(tweens_[i]);
      continue;
    }
    t.elapsed = now - t.began;
    if (t.elapsed + kReached < t.delay)
      continue;
    if (!t.started) {
      t.started = true;
      capture(t);
    }
    const double local = std::max(0.0, t.elapsed - t.delay);
    const float progress = t.duration <= 0.0 || local + kReached >= t.duration
                               ? 1.0f
                               : static_cast<float>(local / t.duration);
    apply(t, progress);
    if (progress < 1.0f)
      continue;
    if (t.loops != 0) {
      if (t.loops > 0)
        --t.loops;
      // The next play starts where this one ended, not at this frame, so loops do not drift.
      t.began += t.duration;
      if (t.loopType == LoopType::Yoyo) {
        std::swap(t.from, t.to);
        std::swap(t.qFrom, t.qTo);
      }
      continue;
    }
    t.done = true;
    anyDone = true;
    if (t.complete) {
      auto callback = std::move(t.complete);
      callback();  // may add tweens: `t` is not touched after this
    }
    wakeWaiters(tweens_[i]);
  }
  if (anyDone) {
    // Routines woken above may have killed tweens already passed; wake theirs now, once the list
    // is settled, so no routine waits for a tween that is gone.
    std::vector<Waiter> late;
    for (Tween& t : tweens_) {
      if (t.done && !t.waiters.empty()) {
        late.insert(late.end(), t.waiters.begin(), t.waiters.end());
        t.waiters.clear();
      }
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.done; }),
        tweens_.end());
    for (const Waiter& w : late)
      scheduler_.wake(w.slot, w.gen);
  }
}

}  // namespace platform
