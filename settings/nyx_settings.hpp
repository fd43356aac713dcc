#pragma once
// The settings panel: graphics quality, real-time shadows and their resolution, vertical sync,
// sound effects and music (on or off, with a volume), the terrain options, and the player's aim
// sensitivity, inverted look, field of view and frame-rate cap. Each handler puts its value into
// its control, stores it, and applies it to the engine's graphics, audio, camera, input and frame
// state. The save-record values reach the file when the panel is closed; the three player settings
// live in the preference store and are kept at every change.

#include <string_view>

#include "core/settings_panel_api.hpp"
#include "level/audio.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class Nyx_Settings : public SettingsPanelApi {
 public:
  // The registered panel (see SettingsPanelApi): the one created last, while it exists; null
  // otherwise.
  static Nyx_Settings* Instance();

  platform::Ref<platform::Dropdown> qualityLevel;
  platform::Ref<platform::Toggle> shadowEnable;
  platform::Ref<platform::Dropdown> shadowResolution;  // shown only while shadows are on
  platform::Ref<platform::Dropdown> vSync;
  Audio soundSettings;
  Audio musicSettings;
  platform::Ref<platform::Toggle> castShadowEnable;
  platform::Ref<platform::Toggle> treeEnable;
  platform::Ref<platform::Toggle> windEnable;
  platform::Ref<platform::Dropdown> detailResolution;
  platform::Ref<platform::Dropdown> textureResolution;
  platform::Ref<platform::Dropdown> materialType;
  // The player's settings, bound like the dropdowns: the new value arrives as the argument.
  platform::Ref<platform::Slider> aimSensitivity;  // 0.1 to 3.0
  platform::Ref<platform::Toggle> invertLook;      // on: an upward look turns the view down
  platform::Ref<platform::Slider> fieldOfView;     // 60 to 90 degrees
  platform::Ref<platform::Slider> renderScale;     // 0.5 to 1 of the window's pixels a side
  platform::Ref<platform::Dropdown> frameRateCap;  // 30, 60, unlimited

  void LoadSavedSettings();
  void QualityLevelSetting(int qualityLevelIndex);
  void ShadowSetting();
  void ShowShadowSetting(bool shadowEnable);
  void ShadowResolutionSetting(int shadowResolutionIndex);
  void VSyncSetting(int vSyncIndex);
  void SoundSetting();
  void ShowSoundVolumeSetting(bool soundEnable);
  void UpdateSoundVolume();
  void MusicSetting();
  void ShowMusicVolumeSetting(bool musicEnable);
  void UpdateMusicVolume();
  void FindAllSoundSources() override;
  void InitAudio();
  void CastShadowSetting();
  void TreeSetting();
  void WindSetting();
  void DetailResolutionSetting(int detailResolutionIndex);
  void TextureResolutionSetting(int textureResolutionIndex);
  void MaterialTypeSetting(int materialTypeIndex);
  void TerrainValues(bool castShadowEnable, bool treeEnable, bool windEnable, int detailResolution,
                     int textureResolution, int materialType);
  void RestoreDefaultSettings();
  void Close();

  void AimSensitivitySetting(float sensitivity);
  void FieldOfViewSetting(float degrees);
  void RenderScaleSetting(float scale);
  void FrameRateCapSetting(int frameRateCapIndex);
  // Reads the invert-look toggle.
  void InvertLookSetting();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void showAudioChannel(Audio& channel, bool on, std::string_view name);
  void storeChannelVolume(const Audio& channel, float& stored, std::string_view name);
};

}  // namespace game
