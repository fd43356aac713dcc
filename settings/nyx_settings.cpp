/*
 * Connects the settings panel's controls, the shared save record and the engine. On start the
 * stored values are loaded and mostly passed through the same methods that serve a player's
 * change: they set the control, store the value and, where the engine takes it, apply it.
 * Graphics, audio and terrain values go into the save record, which Close saves, while aim, view,
 * render scale and frame-rate values go through store functions of their own at once. Controls can
 * notify as they are set, so one handler may run inside another.
 */
#include "settings/nyx_settings.hpp"

#include <cmath>
#include <string>

#include "core/first_use.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "settings/player_settings.hpp"

namespace game {

namespace {

// Quality options by index: the first is the richest preset.
constexpr int kQualityPresets[] = {5, 4, 2};
// Indexed by the option of the shadow resolution dropdown, so the options must stand in this
// order: option 0 is Low, option 3 is VeryHigh.
constexpr platform::ShadowResolution kShadowResolutions[] = {
    platform::ShadowResolution::Low, platform::ShadowResolution::Medium,
    platform::ShadowResolution::High, platform::ShadowResolution::VeryHigh};

// What restore-defaults sets; the same as a new save's.
constexpr int kDefaultQuality = 2;
// Like the other defaults here, an option index and not an engine value: 0 picks Low from
// kShadowResolutions, as quality 2 picks the preset at index 2 of kQualityPresets.
constexpr int kDefaultShadowResolution = 0;
constexpr int kDefaultVSync = 0;
constexpr int kDefaultDetailResolution = 0;
constexpr int kDefaultTextureResolution = 0;
constexpr int kDefaultMaterialType = 1;

// N is deduced from the array, so the range follows the table when entries are added or removed.
// With the three quality presets, 0 to 2 pass, while -1 and 3 fail.
template <class T, std::size_t N>
bool inTable(const T (&)[N], int index) {
  return index >= 0 && index < static_cast<int>(N);
}

// The shared record, or null after an error line: every handler stores into it.
Nyx_SaveData* record(platform::Log& log, std::string_view what) {
  auto& shared = Nyx_SaveData::Instance();
  if (!shared) {
    log.error("The save record has not been made yet; " + std::string(what) + " was not stored");
    return nullptr;
  }
  // Points at the shared record itself, not at a copy, so what a handler writes is what the next
  // reader of the record sees.
  return &*shared;
}

bool present(const auto& ref, platform::Log& log, std::string_view field) {
  // An unset control costs an error line and no more; the callers skip that control and carry on
  // with the storing and applying that do not need it.
  if (ref)
    return true;
  log.error("Nyx_Settings." + std::string(field) + " is not set");
  return false;
}

// Puts `index` into a dropdown. A stored index the dropdown has no option for is left out of
// it (the dropdown would take its nearest option and report that back as the player's choice),
// with a line; the caller still stores the index as it is.
void showOption(const platform::Ref<platform::Dropdown>& dropdown, int index, platform::Log& log,
                std::string_view field) {
  if (!present(dropdown, log, field))
    return;
  if (index < 0 || index >= static_cast<int>(dropdown->options().size())) {
    log.info("Nyx_Settings." + std::string(field) + " has no option " + std::to_string(index) +
             "; it keeps showing option " + std::to_string(dropdown->value()));
    return;
  }
  dropdown->setValue(index);
}

// Uses the notifying setter, so the toggle's own handler may run before this returns.
void showState(const platform::Ref<platform::Toggle>& toggle, bool on, platform::Log& log,
               std::string_view field) {
  if (present(toggle, log, field))
    toggle->setIsOn(on);
}

// `out` is written only when the toggle exists. The callers must test the result, or their initial
// `false` would be stored as if the player had switched the option off.
bool toggleState(const platform::Ref<platform::Toggle>& toggle, platform::Log& log,
                 std::string_view field, bool& out) {
  if (!present(toggle, log, field))
    return false;
  out = toggle->isOn();
  return true;
}

// A stored volume outside 0 to 1 is pulled into it, and one that is not a number (which no
// file can hold, but code could) becomes the new-save volume, each with a line.
float sanitizedVolume(float volume, platform::Log& log, std::string_view name) {
  // This test must come first: every comparison with NaN is false, so the range test below would
  // let it through unchanged.
  if (std::isnan(volume)) {
    log.error("The " + std::string(name) + " volume is not a number; using 1");
    return 1.0f;
  }
  if (volume < 0.0f || volume > 1.0f) {
    // Exactly 0 or 1 at this point, which is why the message can print it as an int: 1.4 becomes 1
    // and -0.2 becomes 0.
    const float clamped = volume < 0.0f ? 0.0f : 1.0f;
    log.error("The " + std::string(name) + " volume " + std::to_string(volume) +
              " is outside 0 to 1; using " + std::to_string(static_cast<int>(clamped)));
    return clamped;
  }
  return volume;
}

}  // namespace

// Null in three cases: no engine is running, no panel is registered, or the registered panel is of
// another class and the cast fails.
Nyx_Settings* Nyx_Settings::Instance() {
  platform::Engine* engine = platform::Engine::currentOrNull();
  if (engine == nullptr)
    return nullptr;
  return dynamic_cast<Nyx_Settings*>(SettingsPanelApi::Registered(*engine));
}

const platform::OperationTable& Nyx_Settings::operations() const {
  // Built once and shared by all panels; it holds member pointers, not objects. A new handler can
  // be found by name only after it is added here. TerrainValues is left out, so it can be reached
  // only by a direct call.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("LoadSavedSettings", &Nyx_Settings::LoadSavedSettings)
        .add("QualityLevelSetting", &Nyx_Settings::QualityLevelSetting)
        .add("ShadowSetting", &Nyx_Settings::ShadowSetting)
        .add("ShowShadowSetting", &Nyx_Settings::ShowShadowSetting)
        .add("ShadowResolutionSetting", &Nyx_Settings::ShadowResolutionSetting)
        .add("VSyncSetting", &Nyx_Settings::VSyncSetting)
        .add("SoundSetting", &Nyx_Settings::SoundSetting)
        .add("ShowSoundVolumeSetting", &Nyx_Settings::ShowSoundVolumeSetting)
        .add("UpdateSoundVolume", &Nyx_Settings::UpdateSoundVolume)
        .add("MusicSetting", &Nyx_Settings::MusicSetting)
        .add("ShowMusicVolumeSetting", &Nyx_Settings::ShowMusicVolumeSetting)
        .add("UpdateMusicVolume", &Nyx_Settings::UpdateMusicVolume)
        .add("FindAllSoundSources", &Nyx_Settings::FindAllSoundSources)
        .add("InitAudio", &Nyx_Settings::InitAudio)
        .add("CastShadowSetting", &Nyx_Settings::CastShadowSetting)
        .add("TreeSetting", &Nyx_Settings::TreeSetting)
        .add("WindSetting", &Nyx_Settings::WindSetting)
        .add("DetailResolutionSetting", &Nyx_Settings::DetailResolutionSetting)
        .add("TextureResolutionSetting", &Nyx_Settings::TextureResolutionSetting)
        .add("MaterialTypeSetting", &Nyx_Settings::MaterialTypeSetting)
        .add("RestoreDefaultSettings", &Nyx_Settings::RestoreDefaultSettings)
        .add("Close", &Nyx_Settings::Close)
        .add("AimSensitivitySetting", &Nyx_Settings::AimSensitivitySetting)
        .add("FieldOfViewSetting", &Nyx_Settings::FieldOfViewSetting)
        .add("RenderScaleSetting", &Nyx_Settings::RenderScaleSetting)
        .add("FrameRateCapSetting", &Nyx_Settings::FrameRateCapSetting)
        .add("InvertLookSetting", &Nyx_Settings::InvertLookSetting);
    return t;
  }();
  return table;
}

// Registering here, and not in onStart, lets Instance find the panel before its settings have been
// loaded.
void Nyx_Settings::onCreate() {
  RegisterAsSettingsPanel();
}

void Nyx_Settings::onStart() {
  LoadSavedSettings();
}

void Nyx_Settings::LoadSavedSettings() {
  // The panel may start before its scene's controller has loaded the save file.
  if (!Nyx_SaveData::Instance())
    initializeRunOnce();
  // Still null if the initialisation above made no record. The method then ends here, so the
  // player's own settings further down are not applied either.
  Nyx_SaveData* saved = record(log(), "the loaded settings");
  if (saved == nullptr)
    return;
  // Copies: each handler below stores into the record, and a control's own notification can
  // call another handler before this one is done.
  const Nyx_SaveData values = *saved;
  // From here to TerrainValues the saved values pass through the normal handlers, which write them
  // back into the record as they show them. A volume outside 0 to 1 is therefore also corrected in
  // the record when its channel is on.
  QualityLevelSetting(values.qualityLevel);
  ShowShadowSetting(values.shadowEnable);
  ShadowResolutionSetting(values.shadowResolution);
  VSyncSetting(values.vSync);
  ShowSoundVolumeSetting(values.soundEnable);
  ShowMusicVolumeSetting(values.musicEnable);
  TerrainValues(values.castShadowEnable, values.treeEnable, values.windEnable,
                values.detailResolution, values.textureResolution, values.materialType);

  // The player's own settings are shown and applied as stored; the store is written only when
  // the player changes one, so a value this build cannot use is kept as it was.
  const float sensitivity = storedAimSensitivity();
  if (aimSensitivity)
    aimSensitivity->setValueWithoutNotify(sensitivity);
  applyAimSensitivity(engine(), sensitivity);
  const bool inverted = storedInvertLook();
  if (invertLook)
    invertLook->setIsOnWithoutNotify(inverted);
  applyInvertLook(engine(), inverted);
  const float degrees = storedFieldOfView();
  if (fieldOfView)
    fieldOfView->setValueWithoutNotify(degrees);
  applyFieldOfView(engine(), degrees);
  const float scale = storedRenderScale();
  if (renderScale)
    renderScale->setValueWithoutNotify(scale);
  applyRenderScale(engine(), scale);
  const int cap = storedFrameRateCap();
  // The dropdown holds an index while the store gives a cap, hence the conversion. If the list is
  // too short for that index, the dropdown keeps what it shows and the cap is still applied below.
  if (frameRateCap && frameRateCapIndex(cap) < static_cast<int>(frameRateCap->options().size()))
    frameRateCap->setValueWithoutNotify(frameRateCapIndex(cap));
  applyFrameRateCap(engine(), cap);
}

void Nyx_Settings::QualityLevelSetting(int qualityLevelIndex) {
  showOption(qualityLevel, qualityLevelIndex, log(), "qualityLevel");
  if (Nyx_SaveData* saved = record(log(), "the quality"))
    saved->qualityLevel = qualityLevelIndex;
  // An index outside the table is stored all the same, but the engine keeps its present preset.
  // Option 0 sets level 5, option 1 level 4 and option 2 level 2.
  if (inTable(kQualityPresets, qualityLevelIndex)) {
    engine().system<platform::GraphicsSettings>().quality().setQualityLevel(
        kQualityPresets[qualityLevelIndex], true);
  }
}

// Runs from the toggle's state, where ShowShadowSetting is given the state. Without a toggle there
// is nothing to read, so the record and the engine stay as they are.
void Nyx_Settings::ShadowSetting() {
  bool on = false;
  if (toggleState(shadowEnable, log(), "shadowEnable", on))
    ShowShadowSetting(on);
}

void Nyx_Settings::ShowShadowSetting(bool on) {
  showState(shadowEnable, on, log(), "shadowEnable");
  if (Nyx_SaveData* saved = record(log(), "the shadow setting"))
    saved->shadowEnable = on;
  engine().system<platform::GraphicsSettings>().quality().setShadows(
      on ? platform::ShadowMode::All : platform::ShadowMode::Disabled);
  // Hides the resolution dropdown while shadows are off. Its stored index is not touched, so the
  // choice is still there when they come back on.
  if (present(shadowResolution, log(), "shadowResolution"))
    shadowResolution->object().setActive(on);
}

void Nyx_Settings::ShadowResolutionSetting(int shadowResolutionIndex) {
  showOption(shadowResolution, shadowResolutionIndex, log(), "shadowResolution");
  if (Nyx_SaveData* saved = record(log(), "the shadow resolution"))
    saved->shadowResolution = shadowResolutionIndex;
  // As with the quality, an index with no entry in the table is stored but not applied.
  if (inTable(kShadowResolutions, shadowResolutionIndex)) {
    engine().system<platform::GraphicsSettings>().quality().setShadowResolution(
        kShadowResolutions[shadowResolutionIndex]);
  }
}

void Nyx_Settings::VSyncSetting(int vSyncIndex) {
  showOption(vSync, vSyncIndex, log(), "vSync");
  if (Nyx_SaveData* saved = record(log(), "vertical sync"))
    saved->vSync = vSyncIndex;
  // No table stands between the option and the engine: the index is itself the count, so option 1
  // sets a count of 1 and the order of the options matters.
  engine().system<platform::GraphicsSettings>().quality().setVSyncCount(vSyncIndex);
}

void Nyx_Settings::SoundSetting() {
  bool on = false;
  if (toggleState(soundSettings.audioEnable, log(), "soundSettings.audioEnable", on))
    ShowSoundVolumeSetting(on);
}

void Nyx_Settings::MusicSetting() {
  bool on = false;
  if (toggleState(musicSettings.audioEnable, log(), "musicSettings.audioEnable", on))
    ShowMusicVolumeSetting(on);
}

void Nyx_Settings::ShowSoundVolumeSetting(bool on) {
  showAudioChannel(soundSettings, on, "sound");
}

void Nyx_Settings::ShowMusicVolumeSetting(bool on) {
  showAudioChannel(musicSettings, on, "music");
}

void Nyx_Settings::showAudioChannel(Audio& channel, bool on, std::string_view name) {
  // The name picks the record's fields as well as the wording of the messages. Anything other than
  // exactly "music" is treated as sound.
  const bool music = name == "music";
  const std::string field = std::string(music ? "musicSettings" : "soundSettings");
  showState(channel.audioEnable, on, log(), field + ".audioEnable");
  Nyx_SaveData* saved = record(log(), "the " + std::string(name) + " setting");
  if (saved != nullptr)
    (music ? saved->musicEnable : saved->soundEnable) = on;
  if (present(channel.audioVolume, log(), field + ".audioVolume")) {
    channel.audioVolume->object().setActive(on);
    // The volume is shown only when the channel is on; when it is off, this method changes neither
    // the stored volume nor the slider's value.
    if (on && saved != nullptr) {
      // A reference into the record, so a corrected volume replaces the stored one. That happens
      // before the slider is set, because the slider's notification can store a volume and apply
      // it to the sources.
      float& volume = music ? saved->musicVolume : saved->soundVolume;
      volume = sanitizedVolume(volume, log(), name);
      channel.audioVolume->setValue(volume);
    }
  }
  // Comes last, so the sources get the new switch and the corrected volume together. It also runs
  // when the channel's controls are unset.
  FindAllSoundSources();
}

void Nyx_Settings::UpdateSoundVolume() {
  if (Nyx_SaveData* saved = record(log(), "the sound volume"))
    storeChannelVolume(soundSettings, saved->soundVolume, "soundSettings.audioVolume");
  FindAllSoundSources();
}

void Nyx_Settings::UpdateMusicVolume() {
  if (Nyx_SaveData* saved = record(log(), "the music volume"))
    storeChannelVolume(musicSettings, saved->musicVolume, "musicSettings.audioVolume");
  FindAllSoundSources();
}

// `stored` is a field of the save record. It keeps its old value when the slider is unset, and the
// callers then apply that old value again.
void Nyx_Settings::storeChannelVolume(const Audio& channel, float& stored, std::string_view name) {
  if (present(channel.audioVolume, log(), name))
    stored = channel.audioVolume->value();
}

// Applies both channels to every source found, whichever one changed. The values come from the
// record and not from the controls, so a caller must store its change first.
void Nyx_Settings::FindAllSoundSources() {
  auto& shared = Nyx_SaveData::Instance();
  if (!shared) {
    log().error("The save record has not been made yet; the sound settings were not applied");
    return;
  }
  const Nyx_SaveData& saved = *shared;
  // Looping sources are music, the rest sound effects, whatever their objects are called.
  for (platform::SoundSource* source : engine().system<platform::Audio>().findAllSources()) {
    const bool music = source->loop();
    // The switch acts on the source's object, not on the source alone. If a looping and a
    // non-looping source share an object, the one visited last decides whether it is active.
    source->object().setActive(music ? saved.musicEnable : saved.soundEnable);
    source->setVolume(music ? saved.musicVolume : saved.soundVolume);
  }
}

void Nyx_Settings::InitAudio() {
  FindAllSoundSources();
}

// Only records the choice, like the other terrain handlers below; none of them passes anything to
// the engine.
void Nyx_Settings::CastShadowSetting() {
  bool on = false;
  if (!toggleState(castShadowEnable, log(), "castShadowEnable", on))
    return;
  if (Nyx_SaveData* saved = record(log(), "the terrain shadows"))
    saved->castShadowEnable = on;
}

void Nyx_Settings::TreeSetting() {
  bool on = false;
  if (!toggleState(treeEnable, log(), "treeEnable", on))
    return;
  if (Nyx_SaveData* saved = record(log(), "the terrain trees"))
    saved->treeEnable = on;
}

void Nyx_Settings::WindSetting() {
  bool on = false;
  if (!toggleState(windEnable, log(), "windEnable", on))
    return;
  if (Nyx_SaveData* saved = record(log(), "the terrain wind"))
    saved->windEnable = on;
}

// Stores the index as given, with no range check, and leaves the dropdown alone. TerrainValues is
// the one that shows a terrain index in its dropdown.
void Nyx_Settings::DetailResolutionSetting(int detailResolutionIndex) {
  if (Nyx_SaveData* saved = record(log(), "the terrain detail"))
    saved->detailResolution = detailResolutionIndex;
}

void Nyx_Settings::TextureResolutionSetting(int textureResolutionIndex) {
  if (Nyx_SaveData* saved = record(log(), "the terrain texture"))
    saved->textureResolution = textureResolutionIndex;
}

void Nyx_Settings::MaterialTypeSetting(int materialTypeIndex) {
  if (Nyx_SaveData* saved = record(log(), "the terrain material"))
    saved->materialType = materialTypeIndex;
}

void Nyx_Settings::TerrainValues(bool castShadows, bool trees, bool wind, int detail, int texture,
                                 int material) {
  // May be null, and is tested before each store instead of returning early, so the controls still
  // show the values without a record. Each field is written before its control is set, so a
  // handler woken by that control finds the new value in place.
  Nyx_SaveData* saved = record(log(), "the terrain settings");
  if (saved != nullptr)
    saved->castShadowEnable = castShadows;
  showState(castShadowEnable, castShadows, log(), "castShadowEnable");
  if (saved != nullptr)
    saved->treeEnable = trees;
  showState(treeEnable, trees, log(), "treeEnable");
  if (saved != nullptr)
    saved->windEnable = wind;
  showState(windEnable, wind, log(), "windEnable");
  if (saved != nullptr)
    saved->detailResolution = detail;
  showOption(detailResolution, detail, log(), "detailResolution");
  if (saved != nullptr)
    saved->textureResolution = texture;
  showOption(textureResolution, texture, log(), "textureResolution");
  if (saved != nullptr)
    saved->materialType = material;
  showOption(materialType, material, log(), "materialType");
}

// Goes through the usual handlers, so the defaults are shown, stored and applied like a player's
// own choices. The record's part still waits for Close to be saved.
void Nyx_Settings::RestoreDefaultSettings() {
  QualityLevelSetting(kDefaultQuality);
  ShowShadowSetting(true);
  ShadowResolutionSetting(kDefaultShadowResolution);
  VSyncSetting(kDefaultVSync);
  // The volumes stay where the sliders are.
  UpdateSoundVolume();
  // Must follow the store above, because switching the channel on copies the stored volume into
  // the slider. With 0.8 stored and the slider at 0.3, this order keeps 0.3; the reverse would
  // move the slider to 0.8.
  ShowSoundVolumeSetting(true);
  UpdateMusicVolume();
  ShowMusicVolumeSetting(true);
  TerrainValues(true, true, false, kDefaultDetailResolution, kDefaultTextureResolution,
                kDefaultMaterialType);
  AimSensitivitySetting(kDefaultAimSensitivity);
  FieldOfViewSetting(kDefaultPlayerFieldOfView);
  RenderScaleSetting(kDefaultRenderScale);
  // The handler takes an option index, so the default cap is converted first.
  FrameRateCapSetting(frameRateCapIndex(kDefaultFrameRateCap));
  // InvertLookSetting takes its value from the toggle, so the default is set, stored and applied
  // directly. The setter without notification keeps that handler from running as well.
  if (invertLook)
    invertLook->setIsOnWithoutNotify(false);
  storeInvertLook(false);
  applyInvertLook(engine(), false);
}

// Only saves; nothing here hides or removes the panel.
void Nyx_Settings::Close() {
  Nyx_LoadSaved::SaveProgress();
}

void Nyx_Settings::AimSensitivitySetting(float sensitivity) {
  // Tested before anything else, so a NaN reaches neither the slider, the store nor the engine.
  // The field of view and the render scale are guarded in the same way.
  if (std::isnan(sensitivity)) {
    log().error(
        "Nyx_Settings was given an aim sensitivity that is not a number; it stays as it was");
    return;
  }
  if (aimSensitivity)
    aimSensitivity->setValue(sensitivity);
  // What is applied is the value the store function returns, not the argument, so the engine
  // follows the store if the two differ.
  applyAimSensitivity(engine(), storeAimSensitivity(sensitivity));
}

void Nyx_Settings::FieldOfViewSetting(float degrees) {
  if (std::isnan(degrees)) {
    log().error("Nyx_Settings was given a field of view that is not a number; it stays as it was");
    return;
  }
  if (fieldOfView)
    fieldOfView->setValue(degrees);
  applyFieldOfView(engine(), storeFieldOfView(degrees));
}

void Nyx_Settings::RenderScaleSetting(float scale) {
  if (std::isnan(scale)) {
    log().error("Nyx_Settings was given a render scale that is not a number; it stays as it was");
    return;
  }
  if (renderScale)
    renderScale->setValue(scale);
  applyRenderScale(engine(), storeRenderScale(scale));
}

void Nyx_Settings::FrameRateCapSetting(int frameRateCapIndex) {
  showOption(frameRateCap, frameRateCapIndex, log(), "frameRateCap");
  // A negative result means there is no cap to apply, and the engine keeps its present one. Zero
  // passes the test and is applied like any other cap.
  const int cap = storeFrameRateCapIndex(frameRateCapIndex);
  if (cap >= 0)
    applyFrameRateCap(engine(), cap);
}

void Nyx_Settings::InvertLookSetting() {
  // An unset toggle counts as not inverted, and that is stored and applied too, unlike the shadow
  // and audio toggles, where an unset control changes nothing.
  const bool inverted = invertLook && invertLook->isOn();
  storeInvertLook(inverted);
  applyInvertLook(engine(), inverted);
}

}  // namespace game
