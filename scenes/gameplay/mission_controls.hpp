#pragma once
// The mission's own use of the controls, beside the kit's: the pause key (P, Escape, a pad's
// Start or B) and a lost focus press the pause button while the mission runs; while paused the
// keys press RESUME (or close what is open over the game: the settings panel, the briefing); and
// every frame the player steers the view, the input hears that the pointer is wanted (a front end
// with a mouse captures it). While SKIP is offered (the story, the intro, the drop) the keys press
// it instead of pause; a lost focus still pauses. The keys press the buttons themselves, so a key
// does exactly what a tap does. A mission that ends closes the briefing, so no panel stays behind
// an ending's.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class Panel;

class MissionControls : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> hud;  // the in-play panel, with its control group
  platform::Ref<platform::SceneObject> player;
  platform::Ref<platform::Button> pauseButton;
  platform::Ref<platform::SceneObject> pausePanel;
  platform::Ref<platform::Button> resumeButton;
  platform::Ref<platform::SceneObject> briefingPanel;
  platform::Ref<platform::Button> briefingCloseButton;
  // The endings' panels.
  platform::Ref<platform::SceneObject> gameOverPanel;
  platform::Ref<platform::SceneObject> completePanel;
  platform::Ref<Panel> settingsPanel;
  platform::Ref<platform::Button> settingsCloseButton;
  // SKIP over the story, the intro and the drop, while it shows.
  platform::Ref<platform::Button> skipButton;

  // The game runs with the in-play panel up and nothing over it (the drop and the story count).
  bool running() const;
  // Running, with the display shown and the player alive on the ground: the player steers.
  bool playerInControl() const;

 protected:
  void onUpdate() override;

 private:
  bool ended() const;
};

}  // namespace scenes
