#include "scenes/gameplay/mission_controls.hpp"

#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_group.hpp"
#include "scenes/common/panel.hpp"

namespace scenes {

namespace {

bool shown(const platform::Ref<platform::SceneObject>& object) {
  return object && object->activeInHierarchy();
}

void press(const platform::Ref<platform::Button>& button) {
  if (button)
    button->press();
}

}  // namespace

bool MissionControls::ended() const {
  return shown(gameOverPanel) || shown(completePanel);
}

bool MissionControls::running() const {
  return time().scale() > 0.0f && shown(hud) && !shown(pausePanel) && !shown(briefingPanel) &&
         !ended() && !(settingsPanel && settingsPanel->isOpen());
}

bool MissionControls::playerInControl() const {
  if (!running())
    return false;
  // The intro and the story keep the display see-through until the player lands or the
  // tutorial starts.
  const platform::GroupState display = platform::groupStateOf(*hud);
  if (!(display.alpha > 0.0f) || !display.touchable)
    return false;
  const platform::SceneObject* body = player.get();
  if (body == nullptr || !body->activeInHierarchy() ||
      body->getComponent<platform::PlayerBody>() == nullptr)
    return false;
  const auto* health = body->getComponentInParent<platform::Damageable>();
  return health == nullptr || health->alive();
}

void MissionControls::onUpdate() {
  auto& input = engine().system<platform::Input>();
  // A mission that ends closes the briefing: its panel would stay behind the ending's.
  if (ended() && shown(briefingPanel))
    briefingPanel->setActive(false);
  if (playerInControl())
    input.wantPointerCaptured();
  const bool key =
      input.pressed(platform::InputButton::Pause) || input.pressed(platform::InputButton::Back);
  if (running()) {
    if (key && skipButton && skipButton->isInteractable())
      press(skipButton);
    else if (key || input.focusLost())
      press(pauseButton);
    return;
  }
  if (!key)
    return;
  // Whatever is over the game closes first, the settings before the pause menu under them.
  if (settingsPanel && settingsPanel->isOpen())
    press(settingsCloseButton);
  else if (shown(briefingPanel))
    press(briefingCloseButton);
  else if (shown(pausePanel))
    press(resumeButton);
}

}  // namespace scenes
