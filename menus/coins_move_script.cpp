/*
 * Takes one coin through waiting, flying and bouncing. onStart hides the image and starts
 * TimeDelay, which shows it and sets check; onUpdate then moves the coin each frame, and its first
 * arrival starts ScaleTimeDelay.
 */
#include "menus/coins_move_script.hpp"

#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/ui/image.hpp"

namespace game {

namespace {

// Closer than this counts as there.
constexpr float kArrivalDistance = 0.00001f;
constexpr float kBounceStrength = 0.1f;
constexpr double kBounceSeconds = 1.0;
constexpr int kBounceVibrato = 10;
constexpr float kBounceElasticity = 1.0f;

}  // namespace

void CoinsMoveScript::showImage(bool on) {
  if (auto* image = object().getComponent<platform::Image>())
    image->setShown(on);
  else
    log().error("The coin '" + object().name() + "' has no image to " + (on ? "show" : "hide"));
}

void CoinsMoveScript::onStart() {
  showImage(false);
  startRoutine(TimeDelay());
}

platform::Routine CoinsMoveScript::TimeDelay() {
  co_await platform::seconds(DelayTime);
  showImage(true);
  check = true;
}

void CoinsMoveScript::onUpdate() {
  if (!check)
    return;
  // Tested every frame but reported once, so a target assigned later still sets the coin moving.
  if (!target) {
    if (!targetReported_) {
      targetReported_ = true;
      log().error("The coin '" + object().name() + "' has no target; it stays where it is");
    }
    return;
  }
  const platform::Vec3 goal = target->position();
  // The step scales with frame time: speed 300 over 0.02 seconds moves at most 6 units. The move
  // stops at the goal instead of overshooting, which lets the tiny arrival distance be met.
  object().setPosition(
      platform::moveTowards(object().position(), goal, speed * time().deltaTime()));
  if (!arrived_ && platform::distance(object().position(), goal) < kArrivalDistance) {
    arrived_ = true;
    startRoutine(ScaleTimeDelay());
  }
}

platform::Routine CoinsMoveScript::ScaleTimeDelay() {
  tween().punchScale(object(), platform::Vec3(kBounceStrength), kBounceSeconds, kBounceVibrato,
                     kBounceElasticity);
  // Waits as long as the bounce lasts, so hiding the image does not cut it short.
  co_await platform::seconds(kBounceSeconds);
  showImage(false);
}

}  // namespace game
