/*
 * Starts one routine with the component; it waits 3.5 seconds, then destroys the object the
 * component sits on.
 */
#include "menus/coin_object_destroy_script.hpp"

#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

constexpr double kOverlaySeconds = 3.5;

}  // namespace

void CoinObjectDestroyScript::onStart() {
  startRoutine(TimeDelay());
}

platform::Routine CoinObjectDestroyScript::TimeDelay() {
  co_await platform::seconds(kOverlaySeconds);
  object().destroy();
}

}  // namespace game
