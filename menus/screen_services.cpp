/*
 * Free functions that menu screens call with themselves or their engine, each reaching through
 * that argument for services such as time, audio, input, tweens and scenes. Nothing is stored
 * here, so a screen may call them in whatever combination its start or its buttons need.
 */
#include "menus/screen_services.hpp"

#include <utility>

#include "core/first_use.hpp"
#include "core/settings_panel_api.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/input/input.hpp"
#include "settings/player_settings.hpp"

namespace game {

void resumeGameTime(platform::Component& screen) {
  screen.time().setScale(1.0f);
  screen.engine().system<platform::Audio>().setPaused(false);
}

void initGameOnce(platform::Engine& engine) {
  // Each screen may call this; the result of the run's first-use step decides whether the stored
  // settings are applied, and a false result leaves the current ones alone.
  if (initializeRunOnce())
    applyStoredPlayerSettings(engine);
}

void reapplySoundSettings(platform::Engine& engine) {
  if (SettingsPanelApi* settings = SettingsPanelApi::Registered(engine))
    settings->FindAllSoundSources();
}

bool backKeyPressedOnAndroid(platform::Component& screen) {
  return screen.app().isAndroid() &&
         screen.engine().system<platform::Input>().pressed(platform::InputButton::Back);
}

void fadeToScene(platform::Component& screen, std::string sceneName) {
  platform::SceneFade::changeScene(screen.engine(), std::move(sceneName));
}

void loadSceneNow(platform::Component& screen, std::string_view sceneName) {
  screen.scenes().loadScene(sceneName);
}

void shrinkAtOnce(platform::Component& owner, platform::SceneObject& picture) {
  // Ends the old tweens first, as one still running could write its own scale over the 0 set next.
  owner.engine().tweens().killTweensOf(picture);
  owner.tween().scale(picture, platform::Vec3(0.0f), 0.0);
}

// Callers must test the result: ShopScreen::buy still completes a purchase on null and only drops
// the messages.
InappOrRewardedScript* coinServiceFor(platform::Component& screen, std::string_view request) {
  InappOrRewardedScript* service = InappOrRewardedScript::_instance();
  if (service == nullptr)
    screen.log().error("No coin service is loaded; " + std::string(request) + " was skipped");
  return service;
}

}  // namespace game
