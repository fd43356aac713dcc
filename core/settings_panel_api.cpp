/*
 * A single reference in the engine's context links the panel to its callers: registering
 * overwrites it, so the last panel wins.
 */
#include "core/settings_panel_api.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/ref.hpp"

namespace game {

namespace {

struct SettingsPanelRegistration {
  platform::Ref<SettingsPanelApi> panel;
};

}  // namespace

SettingsPanelApi* SettingsPanelApi::Registered(platform::Engine& engine) {
  // Gives null once the panel is gone, so callers must check it.
  return engine.context().get<SettingsPanelRegistration>().panel.get();
}

SettingsPanelApi* SettingsPanelApi::Registered() {
  return Registered(platform::Engine::current());
}

void SettingsPanelApi::RegisterAsSettingsPanel() {
  engine().context().get<SettingsPanelRegistration>().panel = this;
}

}  // namespace game
