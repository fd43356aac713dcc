#pragma once
// What the menu screens share: the start every screen makes (game time running, sound
// un-paused, the run's first-use step, the sound settings re-applied), the back key, scene
// changes with and without the fade, and the coin service they ask for coins and messages.

#include <string>
#include <string_view>

#include "platform/engine/fwd.hpp"

namespace game {

class InappOrRewardedScript;

// Time scale 1 and the global audio pause lifted: a screen never opens frozen.
void resumeGameTime(platform::Component& screen);
// The first-use step of the run (see core/first_use.hpp); the run that loads the save file also
// applies the player's stored aim, view and frame-rate settings.
void initGameOnce(platform::Engine& engine);
// The registered settings panel's FindAllSoundSources, when one is registered.
void reapplySoundSettings(platform::Engine& engine);
// Whether the back key (Escape, the Android back button) went down this frame, on Android only:
// the desktop build passes the platform kind on as Android, so it answers there as well. Only the
// press counts, not the frames it is held: one press goes one screen back, even though the screen
// it lands on polls the same key.
bool backKeyPressedOnAndroid(platform::Component& screen);

// Fades to `sceneName` (an unknown name is the fade's own error line).
void fadeToScene(platform::Component& screen, std::string sceneName);
// Loads `sceneName` at the start of the next frame.
void loadSceneNow(platform::Component& screen, std::string_view sceneName);

// The first half of a picture's pop-in: scaled to 0 at once (a tween of 0 seconds) after the
// tweens still running on it are ended, so a quick second pick pops in afresh.
void shrinkAtOnce(platform::Component& owner, platform::SceneObject& picture);

// The shared coin service, or null after an error line saying `request` was skipped.
InappOrRewardedScript* coinServiceFor(platform::Component& screen, std::string_view request);

}  // namespace game
