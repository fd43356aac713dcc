/*
 * Builds the small scenes that the settings tests load, and wires a settings panel to its
 * controls. Registering a scene only hands over a builder; when the scene loads, the builder
 * empties the shared handles, creates the sources, cameras and terrain, and in one of the two
 * scenes adds the panel. A change in a control then travels through its binding to a handler of
 * the panel, found by the handler's name. Tests reach the same objects through settingsScene(), so
 * a scene must be loaded before its handles are used.
 */
#include "tests/settings/settings_fixture.hpp"

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/sound_source.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "settings/nyx_settings.hpp"

namespace game::test {

namespace {

using platform::Binding;
using platform::Ref;
using platform::SceneObject;

// A binding takes its target as a plain component and the operation as text, so a handler renamed
// in the panel must be renamed in the strings below too.
Ref<platform::Component> target(Nyx_Settings& panel) {
  return Ref<platform::Component>(panel);
}

// The handler receives the position of the chosen option, never its text, so the order of
// `options` must match what the handler expects. Binding comes last, so filling in the options
// calls nothing.
platform::Dropdown& dropdown(SceneObject& parent, std::string name,
                             std::vector<std::string> options, Nyx_Settings& panel,
                             std::string operation) {
  auto& d = parent.createChild(std::move(name)).addComponent<platform::Dropdown>();
  d.setOptions(std::move(options));
  d.onValueChanged().bind(Binding::passingValue(target(panel), std::move(operation)));
  return d;
}

// Unlike a dropdown's, this binding passes no value along, only the call itself.
platform::Toggle& toggle(SceneObject& parent, std::string name, Nyx_Settings& panel,
                         std::string operation) {
  auto& t = parent.createChild(std::move(name)).addComponent<platform::Toggle>();
  t.onValueChanged().bind(Binding{target(panel), std::move(operation)});
  return t;
}

// The caller supplies the binding because sliders differ: the volume sliders only call their
// handler, while aim and field of view pass the new value. The slider starts at `min` without
// notifying and is bound last, so building it changes no setting.
platform::Slider& slider(SceneObject& parent, std::string name, float min, float max,
                         Binding binding) {
  auto& s = parent.createChild(std::move(name)).addComponent<platform::Slider>();
  s.setRange(min, max);
  s.setValueWithoutNotify(min);
  s.onValueChanged().bind(std::move(binding));
  return s;
}

void button(SceneObject& parent, std::string name, Nyx_Settings& panel, std::string operation) {
  parent.createChild(std::move(name))
      .addComponent<platform::Button>()
      .onClick()
      .bind(Binding{target(panel), std::move(operation)});
}

void buildSceneThings(platform::Engine& engine, SettingsScene& handles) {
  auto& music = engine.createObject("Music").addComponent<platform::SoundSource>();
  music.setClip("music loop");
  music.setLoop(true);
  handles.music = music;
  // Effects on objects named like music, and music named like an effect, would fool a search by
  // name; the loop flag decides.
  auto& shot = engine.createObject("MusicBox").addComponent<platform::SoundSource>();
  shot.setClip("shot");
  handles.shot = shot;
  auto& click = engine.createObject("Click").addComponent<platform::SoundSource>();
  click.setClip("click");
  click.setPlayOnAwake(false);
  handles.click = click;

  SceneObject& player = engine.createObject("PlayerCamera");
  player.setTag("MainCamera");
  auto& playerCamera = player.addComponent<platform::Camera>();
  // Only this camera opts in to the player's field of view.
  playerCamera.setFollowsPlayerFieldOfView(true);
  handles.playerCamera = playerCamera;
  auto& cutscene = engine.createObject("CutsceneCamera").addComponent<platform::Camera>();
  // 40 lies outside the setting's range of 60 to 90, so a setting applied to this camera by
  // mistake would show.
  cutscene.setFieldOfView(40.0f);
  handles.cutsceneCamera = cutscene;

  SceneObject& terrain = engine.createObject("Terrain");
  handles.terrain = terrain.addComponent<platform::Terrain>();
  terrain.createChild("Wind").setActive(false);
}

}  // namespace

// Goes through the engine that is current at the call, so ask again after a relaunch instead of
// keeping the reference. Builders and tests share the one object it returns.
SettingsScene& settingsScene() {
  return platform::Engine::current().context().get<SettingsScene>();
}

// The panel component is added first because each binding needs it as its target. Each control is
// then assigned twice: to the panel's own field, for its handlers, and to `into`, for the tests. A
// control missing from the panel's field would still be visible to the tests but not to the panel.
void buildSettingsPanel(platform::Engine& engine, SettingsPanel& into) {
  SceneObject& root = engine.createObject("Settings");
  root.addComponent<platform::Canvas>();
  auto& panel = root.addComponent<Nyx_Settings>();
  into.panel = panel;
  panel.qualityLevel = into.quality =
      dropdown(root, "Quality", {"High", "Medium", "Low"}, panel, "QualityLevelSetting");
  panel.shadowEnable = into.shadows = toggle(root, "Shadows", panel, "ShadowSetting");
  // These options run from low to high, the opposite of Quality above, where position 0 is "High".
  panel.shadowResolution = into.shadowResolution =
      dropdown(root, "ShadowResolution", {"Low", "Medium", "High", "Very High"}, panel,
               "ShadowResolutionSetting");
  panel.vSync = into.vSync =
      dropdown(root, "VSync", {"Off", "Every frame", "Every second frame"}, panel, "VSyncSetting");
  panel.soundSettings.audioEnable = into.sound = toggle(root, "Sound", panel, "SoundSetting");
  panel.soundSettings.audioVolume = into.soundVolume =
      slider(root, "SoundVolume", 0.0f, 1.0f, Binding{target(panel), "UpdateSoundVolume"});
  panel.musicSettings.audioEnable = into.music = toggle(root, "Music", panel, "MusicSetting");
  panel.musicSettings.audioVolume = into.musicVolume =
      slider(root, "MusicVolume", 0.0f, 1.0f, Binding{target(panel), "UpdateMusicVolume"});
  panel.castShadowEnable = into.castShadows =
      toggle(root, "TerrainShadows", panel, "CastShadowSetting");
  panel.treeEnable = into.trees = toggle(root, "Trees", panel, "TreeSetting");
  panel.windEnable = into.wind = toggle(root, "Wind", panel, "WindSetting");
  panel.detailResolution = into.detail =
      dropdown(root, "Detail", {"512", "1024"}, panel, "DetailResolutionSetting");
  panel.textureResolution = into.texture =
      dropdown(root, "Texture", {"512", "1024"}, panel, "TextureResolutionSetting");
  panel.materialType = into.material =
      dropdown(root, "Material", {"Standard", "Diffuse", "Specular"}, panel, "MaterialTypeSetting");
  // The ends match the stored limits of 10 to 300 hundredths.
  panel.aimSensitivity = into.aim =
      slider(root, "AimSensitivity", 0.1f, 3.0f,
             Binding::passingValue(target(panel), "AimSensitivitySetting"));
  auto& fov = slider(root, "FieldOfView", 60.0f, 90.0f,
                     Binding::passingValue(target(panel), "FieldOfViewSetting"));
  // The field of view is stored as an integer, so the slider stops only at whole degrees.
  fov.setWholeNumbers(true);
  panel.fieldOfView = into.fieldOfView = fov;
  // Positions 0, 1 and 2 become caps of 30, 60 and 0.
  panel.frameRateCap = into.frameRate =
      dropdown(root, "FrameRate", {"30", "60", "Unlimited"}, panel, "FrameRateCapSetting");
  panel.invertLook = into.invertLook = toggle(root, "InvertLook", panel, "InvertLookSetting");
  // The buttons get no handle; tests call these two operations on the panel directly.
  button(root, "RestoreDefaults", panel, "RestoreDefaultSettings");
  button(root, "Close", panel, "Close");
}

void registerSettingsScenes(platform::Engine& engine) {
  platform::SceneManager& scenes = engine.scenes();
  scenes.registerScene(std::string(kSettingsScene), 40, [](platform::Engine& e) {
    SettingsScene& handles = settingsScene();
    // Clears references left by an earlier load before the new objects fill them in.
    handles = SettingsScene{};
    buildSceneThings(e, handles);
    buildSettingsPanel(e, handles.controls);
  });
  scenes.registerScene(std::string(kNoPanelScene), 41, [](platform::Engine& e) {
    SettingsScene& handles = settingsScene();
    // With no panel built afterwards, every reference in `controls` stays empty, so tests in this
    // scene must not use the panel or its controls.
    handles = SettingsScene{};
    buildSceneThings(e, handles);
  });
}

}  // namespace game::test
