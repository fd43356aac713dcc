#pragma once
// A tween configured on an object in the scene: what to animate, to where, how long. It plays
// when its object starts (if autoPlay) and can be created afresh with replay(), which puts the
// property back to where the tween first began and runs it again.

#include <optional>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/tweens.hpp"

namespace platform {

class TweenAnimation : public Component {
 public:
  TweenKind kind = TweenKind::LocalScale;
  // Target value; Euler degrees for rotations, the strength for a punch. For LocalAxis only
  // `to[axis]` counts.
  Vec3 to{1.0f};
  int axis = 0;
  // Start value; when unset, the property's value when the tween first plays.
  std::optional<Vec3> from;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 0;
  LoopType loopType = LoopType::Restart;
  int vibrato = 10;
  float elasticity = 1.0f;
  bool autoPlay = true;
  // The object animated; its own object when empty.
  Ref<SceneObject> target;

  void play();
  // Creates the configured tween afresh from its start value.
  void replay();
  void kill();
  bool isPlaying() const { return handle_.isPlaying(); }
  int timesPlayed() const { return timesPlayed_; }

  const OperationTable& operations() const override;

 protected:
  void onStart() override;

 private:
  SceneObject& animated();
  void resetToStart();

  TweenHandle handle_;
  std::optional<Vec3> start_;
  int timesPlayed_ = 0;
};

}  // namespace platform
