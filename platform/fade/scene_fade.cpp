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
    phase_ = FadePhase::Uncovering;
  if (phase_ == FadePhase::Covering || phase_ == FadePhase::Loading) {
    engine_.log().info("The fade to '" + sceneName + "' is ignored: the fade to '" + target_ +
                       "' is under way");
    return false;
  }
  target_ = std::move(sceneName);
  const double from = phase_ == FadePhase::Uncovering ? opacity_ : 0.0;
  stopAllRoutines();
  startRoutine(fade(from), Clock::Unscaled);
  return true;
}

double SceneFade::now() const {
  return engine_.time().unscaledTime();
}

Routine SceneFade::fade(double fromOpacity) {
  // Cover: backdated so the ramp carries on from the current opacity; the frame that asked for
  // the fade shows it where it starts.
  phase_ = FadePhase::Covering;
  opacity_ = toOpacity(fromOpacity);
  const double coverStart = now() - fromOpacity * fadeOutSeconds_;
  // Already covered (turned round just as the new scene came in): nothing to ramp.
  while (fromOpacity < 1.0) {
    co_await nextFrame();
    const double e = now() - coverStart;
    if (e + kTimeEpsilon >= fadeOutSeconds_)
      break;
    opacity_ = toOpacity(e / fadeOutSeconds_);
  }
  opacity_ = 1.0f;

  // Load: it takes effect at the top of a later frame, which is drawn fully covered. A load
  // refused all the same (the catalogue was checked at the start; the scene manager says why)
  // lifts the cover rather than keep it.
  if (requestLoad()) {
    phase_ = FadePhase::Loading;
    co_await until([this] { return loadArrived(); });
  }

  // Uncover, from the frame after the new scene's first one.
  phase_ = FadePhase::Uncovering;
  const double uncoverStart = now();
  for (;;) {
    co_await nextFrame();
    const double e = now() - uncoverStart;
    if (e + kTimeEpsilon >= fadeInSeconds_)
      break;
    opacity_ = toOpacity(1.0 - e / fadeInSeconds_);
  }
  opacity_ = 0.0f;
  phase_ = FadePhase::Idle;
}

bool SceneFade::requestLoad() {
  sceneBeforeLoad_ = engine_.scenes().activeHandle();
  return engine_.scenes().loadScene(target_);
}

bool SceneFade::loadArrived() const {
  return engine_.scenes().activeHandle() != sceneBeforeLoad_;
}

}  // namespace platform
