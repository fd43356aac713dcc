#pragma once
// What lives for the whole run, above every screen: the ad manager, the coin service with its coin
// display, message panel, store panel and coin overlay, and the settings panel (closed until the
// main menu opens it, and registered all the while, so every screen and mission applies the
// player's settings). The first scene of a run builds them, a menu screen or the gameplay scene
// alike; later scenes find them kept.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class InappOrRewardedScript;
class Nyx_Settings;
}  // namespace game

namespace platform {
class Button;
}  // namespace platform

namespace scenes {

class Panel;

struct RunServices {
  platform::Ref<game::InappOrRewardedScript> coins;
  platform::Ref<Panel> messagePanel;
  platform::Ref<Panel> storePanel;
  platform::Ref<game::Nyx_Settings> settings;
  platform::Ref<Panel> settingsPanel;
  // The settings panel's CLOSE: it writes the choices to the save file and closes the panel.
  platform::Ref<platform::Button> settingsCloseButton;
};

// Builds whatever of the run's services is not alive yet, into the scene being built, and returns
// them all.
RunServices& ensureRunServices(platform::Engine& engine);

}  // namespace scenes
