#pragma once
// What the scene controllers ask of the settings panel: to apply the saved sound and music
// choices to the sound sources of the scene that starts. The panel implements it and registers
// itself when it is created; the registration lasts only as long as that panel does. The
// controllers reach the panel through this, so they need not know its type.

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"

namespace game {

class SettingsPanelApi : public platform::Component {
 public:
  // Applies the saved sound and music choices to every live sound source.
  virtual void FindAllSoundSources() = 0;

  // The panel registered last in this run, or null when there is none (none was created, or
  // the one that was has been removed with its scene).
  static SettingsPanelApi* Registered(platform::Engine& engine);
  // The same for the current engine, for callers that have no component of their own.
  static SettingsPanelApi* Registered();

 protected:
  void RegisterAsSettingsPanel();
};

}  // namespace game
