#pragma once
// A tiny settings scene for the settings tests (not the game's content): the panel with every
// control bound to its handler by name, as the game's scenes bind them, a looping music source,
// two sound effects, a camera that follows the player's field of view, one that does not, and a
// terrain with its wind (switched off) as first child.

#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class Nyx_Settings;
}

namespace platform {
class SoundSource;
}

namespace game::test {

inline constexpr std::string_view kSettingsScene = "SettingsScreen";
inline constexpr std::string_view kNoPanelScene = "NoPanel";

struct SettingsPanel {
  platform::Ref<Nyx_Settings> panel;
  platform::Ref<platform::Dropdown> quality;
  platform::Ref<platform::Toggle> shadows;
  platform::Ref<platform::Dropdown> shadowResolution;
  platform::Ref<platform::Dropdown> vSync;
  platform::Ref<platform::Toggle> sound;
  platform::Ref<platform::Slider> soundVolume;
  platform::Ref<platform::Toggle> music;
  platform::Ref<platform::Slider> musicVolume;
  platform::Ref<platform::Toggle> castShadows;
  platform::Ref<platform::Toggle> trees;
  platform::Ref<platform::Toggle> wind;
  platform::Ref<platform::Dropdown> detail;
  platform::Ref<platform::Dropdown> texture;
  platform::Ref<platform::Dropdown> material;
  platform::Ref<platform::Slider> aim;
  platform::Ref<platform::Slider> fieldOfView;
  platform::Ref<platform::Dropdown> frameRate;
  platform::Ref<platform::Toggle> invertLook;
};

struct SettingsScene {
  SettingsPanel controls;
  platform::Ref<platform::SoundSource> music;
  platform::Ref<platform::SoundSource> shot;
  platform::Ref<platform::SoundSource> click;
  platform::Ref<platform::Camera> playerCamera;
  platform::Ref<platform::Camera> cutsceneCamera;
  platform::Ref<platform::Terrain> terrain;
};

SettingsScene& settingsScene();

// The panel under a canvas of its own at the root, with its controls; fills `into`.
void buildSettingsPanel(platform::Engine& engine, SettingsPanel& into);

// kSettingsScene (the panel and the scene things above) and kNoPanelScene (the same sources,
// cameras and terrain without a panel).
void registerSettingsScenes(platform::Engine& engine);

}  // namespace game::test
