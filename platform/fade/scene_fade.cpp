#include "platform/fade/scene_fade.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scheduler.hpp"

namespace platform {

namespace {
// Sums of frame durations land within rounding of a phase's end; count those as the end.
constexpr double kTimeEpsilon = Scheduler::kTimeEpsilon;

float toOpacity(double v) {
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}
}  // namespace

bool SceneFade::changeScene(Engine& engine, std::string sceneName) {
  return engine.system<SceneFade>().fadeTo(std::move(sceneName));
}

bool SceneFade::fadeTo(std::string sceneName) {
  if (!engine_.scenes().hasScene(sceneName)) {
    engine_.log().error("Scene '" + sceneName +
                        "' is not in the scene catalogue; the screen does not fade");
    return false;
  }
  // A request from the scene this fade has just brought in (its builder or its first onStart)
  // finds the new scene already there: the screen is still covered, so go straight on.
  if (phase_ == FadePhase::Loading && loadArrived())
    beginUncovering();
  if (phase_ == FadePhase::Covering || phase_ == FadePhase::Loading) {
    engine_.log().info("The fade to '" + sceneName + "' is ignored: the fade to '" + target_ +
                       "' is under way");
    return false;
  }
  target_ = std::move(sceneName);
  startCovering(phase_ == FadePhase::Uncovering ? opacity_ : 0.0);
  return true;
}

void SceneFade::startCovering(double fromOpacity) {
  phase_ = FadePhase::Covering;
  opacity_ = toOpacity(fromOpacity);
  // Backdated so the ramp carries on from the current opacity. Frames count from the next
  // one: the frame that asked for the fade shows it where it starts.
  phaseStart_ = engine_.time().unscaledTime() - fromOpacity * fadeOutSeconds_;
}

void SceneFade::lateFrame() {
  if (phase_ == FadePhase::Idle)
    return;
  const double elapsed = engine_.time().unscaledTime() - phaseStart_;
  switch (phase_) {
    case FadePhase::Covering:
      advanceCovering(elapsed);
      break;
    case FadePhase::Loading:
      // Loads take effect at the top of a frame, so by now the new scene is in. Its first frame
      // is drawn fully covered; the cover lifts from the next one on.
      if (loadArrived())
        beginUncovering();
      break;
    case FadePhase::Uncovering:
      advanceUncovering(elapsed);
      break;
    case FadePhase::Idle:
      break;
  }
}

void SceneFade::advanceCovering(double elapsed) {
  if (elapsed + kTimeEpsilon < fadeOutSeconds_) {
    opacity_ = toOpacity(elapsed / fadeOutSeconds_);
    return;
  }
  opacity_ = 1.0f;
  requestLoad();
}

void SceneFade::requestLoad() {
  sceneBeforeLoad_ = engine_.scenes().activeHandle();
  if (engine_.scenes().loadScene(target_)) {
    phase_ = FadePhase::Loading;
    return;
  }
  // The catalogue was checked when the fade started, so this is not expected; if the load is
  // refused all the same (the scene manager says why), lift the cover rather than keep it.
  beginUncovering();
}

bool SceneFade::loadArrived() const {
  return engine_.scenes().activeHandle() != sceneBeforeLoad_;
}

void SceneFade::beginUncovering() {
  phase_ = FadePhase::Uncovering;
  opacity_ = 1.0f;
  phaseStart_ = engine_.time().unscaledTime();
}

void SceneFade::advanceUncovering(double elapsed) {
  if (elapsed + kTimeEpsilon < fadeInSeconds_) {
    opacity_ = toOpacity(1.0 - elapsed / fadeInSeconds_);
    return;
  }
  opacity_ = 0.0f;
  phase_ = FadePhase::Idle;
}

}  // namespace platform
