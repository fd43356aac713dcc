/*
 * Runs one configured tween on a scene object and can run it again from the same start. play()
 * ends the previous tween, puts the property back, then creates a new tween and keeps its handle.
 * Start-up and replay() both go through play().
 */
#include "platform/engine/tween_animation.hpp"

#include "platform/engine/scene_object.hpp"

namespace platform {

const OperationTable& TweenAnimation::operations() const {
  static const OperationTable table = [] {
    OperationTable t;
    t.add("play", &TweenAnimation::play)
        .add("replay", &TweenAnimation::replay)
        .add("kill", &TweenAnimation::kill);
    return t;
  }();
  return table;
}

void TweenAnimation::onStart() {
  // The count rises when a play begins, so a tween already played before onStart is not restarted
  // here.
  if (autoPlay && timesPlayed_ == 0)
    play();
}

SceneObject& TweenAnimation::animated() {
  return target ? *target : object();
}

void TweenAnimation::resetToStart() {
  SceneObject& o = animated();
  // Filled on the first play and kept, so changing `from` or moving the object later does not
  // alter where replays begin.
  if (!start_) {
    if (from) {
      start_ = from;
    } else {
      switch (kind) {
        case TweenKind::LocalPosition:
        case TweenKind::LocalAxis:
          start_ = o.localPosition();
          break;
        case TweenKind::Position:
          start_ = o.position();
          break;
        case TweenKind::LocalRotation:
          start_ = o.localEulerAngles();
          break;
        case TweenKind::Rotation:
          start_ = o.eulerAngles();
          break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale:
          start_ = o.localScale();
          break;
      }
    }
  }
  const Vec3 s = *start_;
  switch (kind) {
    case TweenKind::LocalPosition:
      o.setLocalPosition(s);
      break;
    case TweenKind::LocalAxis: {
      // Writes one component only, leaving the other two axes to whatever else moves the object.
      Vec3 p = o.localPosition();
      p[axis] = s[axis];
      o.setLocalPosition(p);
      break;
    }
    case TweenKind::Position:
      o.setPosition(s);
      break;
    case TweenKind::LocalRotation:
      o.setLocalEulerAngles(s);
      break;
    case TweenKind::Rotation:
      o.setEulerAngles(s);
      break;
    case TweenKind::LocalScale:
    case TweenKind::PunchScale:
      o.setLocalScale(s);
      break;
  }
}

void TweenAnimation::play() {
  handle_.kill();
  // Must precede the creation below, which captures the property's current value as the tween's
  // start.
  resetToStart();
  SceneObject& o = animated();
  Tweener t = tween();
  switch (kind) {
    case TweenKind::LocalPosition:
      handle_ = t.moveLocal(o, to, duration);
      break;
    case TweenKind::Position:
      handle_ = t.move(o, to, duration);
      break;
    case TweenKind::LocalAxis:
      handle_ = t.moveLocalAxis(o, axis, to[axis], duration);
      break;
    case TweenKind::LocalRotation:
      // Slerp takes the shorter arc: from 0 to 270 degrees about one axis turns 90 the other way.
      handle_ = t.rotateLocal(o, quatFromEuler(to), duration);
      break;
    case TweenKind::Rotation:
      handle_ = t.rotate(o, quatFromEuler(to), duration);
      break;
    case TweenKind::LocalScale:
      handle_ = t.scale(o, to, duration);
      break;
    case TweenKind::PunchScale:
      handle_ = t.punchScale(o, to, duration, vibrato, elasticity);
      break;
  }
  if (kind != TweenKind::PunchScale)
    handle_.setEase(ease);
  // Loops count extra plays: 2 gives three in all, and a negative value repeats until killed.
  handle_.setDelay(delay).setLoops(loops, loopType);
  ++timesPlayed_;
}

void TweenAnimation::replay() {
  play();
}

void TweenAnimation::kill() {
  // The property stays at the value it had reached.
  handle_.kill();
}

}  // namespace platform
