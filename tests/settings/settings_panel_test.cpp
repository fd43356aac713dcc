// The settings panel: every row of its mapping from stored values to the engine, the values a
// new save starts with, restoring the defaults (the volumes stay), the sound search, terrain
// choices that are only stored, closing, registration, and stored values out of range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"
#include "settings/nyx_settings.hpp"
#include "tests/settings/settings_test.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::test {
namespace {

// Looks the settings up afresh on each call, so it stays correct after relaunch() has replaced the
// engine.
platform::QualitySettings& quality(platform::Engine& e) {
  return e.system<platform::GraphicsSettings>().quality();
}

TEST_F(SettingsTest, ANewSaveStartsFromTheDefaultsAndThePanelAppliesThem) {
  // Moves the engine away from the expected values first; otherwise the checks could pass without
  // the panel applying anything.
  quality(engine()).setQualityLevel(0);
  quality(engine()).setShadowResolution(platform::ShadowResolution::High);
  quality(engine()).setVSyncCount(2);
  open();
  EXPECT_EQ(quality(engine()).qualityLevel(), 2);
  EXPECT_TRUE(quality(engine()).lastSwitchAppliedExpensiveChanges());
  EXPECT_EQ(quality(engine()).shadows(), platform::ShadowMode::All);
  EXPECT_EQ(quality(engine()).shadowResolution(), platform::ShadowResolution::Low);
  EXPECT_EQ(quality(engine()).vSyncCount(), 0);
  // Option 2 and preset 2 coincide here, but the mapping is not one to one: option 0 selects
  // preset 5.
  EXPECT_EQ(controls().quality->value(), 2);
  EXPECT_TRUE(controls().shadows->isOn());
  EXPECT_TRUE(controls().shadowResolution->object().activeSelf());
  EXPECT_TRUE(controls().sound->isOn());
  EXPECT_FLOAT_EQ(controls().soundVolume->value(), 1.0f);
  EXPECT_FLOAT_EQ(controls().musicVolume->value(), 1.0f);
  EXPECT_TRUE(controls().castShadows->isOn());
  EXPECT_TRUE(controls().trees->isOn());
  EXPECT_FALSE(controls().wind->isOn());
  EXPECT_EQ(controls().detail->value(), 0);
  EXPECT_EQ(controls().texture->value(), 0);
  EXPECT_EQ(controls().material->value(), 1);
  Nyx_SaveData expected;
  // The hash is copied across so that the comparison covers only the settings, which must all
  // equal a newly constructed record's.
  expected.hashOfSaveData = record().hashOfSaveData;
  EXPECT_EQ(record(), expected) << "applying the stored values changes none of them";
}

TEST_F(SettingsTest, QualityOptionsSelectPresetsFiveFourAndTwoAndOthersAreOnlyStored) {
  open();
  struct Row {
    int option;
    int preset;
  };
  // The rows depend on their order. Options 3 and -1 have no preset, so the 2 expected for them is
  // what the row before left in place.
  for (const Row& r : {Row{0, 5}, Row{1, 4}, Row{2, 2}, Row{3, 2}, Row{-1, 2}}) {
    panel().QualityLevelSetting(r.option);
    EXPECT_EQ(record().qualityLevel, r.option);
    EXPECT_EQ(quality(engine()).qualityLevel(), r.preset) << "option " << r.option;
  }
  // The dropdown is the player's way in: choosing there stores and applies.
  controls().quality->setValue(0);
  EXPECT_EQ(record().qualityLevel, 0);
  EXPECT_EQ(quality(engine()).qualityLevel(), 5);
}

TEST_F(SettingsTest, ShadowsSwitchTheModeAndShowTheResolutionOnlyWhileOn) {
  open();
  // Very High differs from the default Low, so finding 3 again at the end shows that the choice
  // survived the off and on, not that it was reset.
  controls().shadowResolution->setValue(3);
  controls().shadows->setIsOn(false);
  EXPECT_FALSE(record().shadowEnable);
  EXPECT_EQ(quality(engine()).shadows(), platform::ShadowMode::Disabled);
  EXPECT_FALSE(controls().shadowResolution->object().activeSelf());
  controls().shadows->setIsOn(true);
  EXPECT_EQ(quality(engine()).shadows(), platform::ShadowMode::All);
  EXPECT_TRUE(controls().shadowResolution->object().activeSelf());
  EXPECT_EQ(controls().shadowResolution->value(), 3) << "it comes back with its stored value";
}

TEST_F(SettingsTest, ShadowResolutionsMapInOrderAndAnUnknownIndexIsOnlyStored) {
  open();
  using R = platform::ShadowResolution;
  struct Row {
    int index;
    R applied;
  };
  // Index 4 is past the last option; VeryHigh is expected for it because index 3 was applied just
  // before.
  for (const Row& r : {Row{0, R::Low}, Row{1, R::Medium}, Row{2, R::High}, Row{3, R::VeryHigh},
                       Row{4, R::VeryHigh}}) {
    panel().ShadowResolutionSetting(r.index);
    EXPECT_EQ(record().shadowResolution, r.index);
    EXPECT_EQ(quality(engine()).shadowResolution(), r.applied) << "index " << r.index;
  }
  // The record now holds 4 while the dropdown shows 3, so the control can't be taken as a copy of
  // the stored value.
  EXPECT_EQ(controls().shadowResolution->value(), 3) << "the dropdown keeps its last option";
  EXPECT_EQ(countLines("Nyx_Settings.shadowResolution has no option 4; it keeps showing option 3"),
            1u);
}

TEST_F(SettingsTest, VerticalSyncIsPassedOnAndTheEngineKeepsItInRange) {
  open();
  controls().vSync->setValue(1);
  EXPECT_EQ(record().vSync, 1);
  EXPECT_EQ(quality(engine()).vSyncCount(), 1);
  // Called directly, since the dropdown offers nothing above 2. The record keeps the 5 as given,
  // and the limit of 2 shows only in the engine's count.
  panel().VSyncSetting(5);
  EXPECT_EQ(record().vSync, 5);
  EXPECT_EQ(quality(engine()).vSyncCount(), 2);
}

TEST_F(SettingsTest, LoopingSourcesTakeTheMusicValuesAndTheOthersTheSoundValues) {
  open();
  // Two different volumes, neither of them the default 1.0, so a source that took the wrong
  // group's value or none at all is noticed.
  controls().musicVolume->setValue(0.4f);
  controls().soundVolume->setValue(0.7f);
  EXPECT_FLOAT_EQ(record().musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(record().soundVolume, 0.7f);
  EXPECT_FLOAT_EQ(scene().music->volume(), 0.4f);
  EXPECT_FLOAT_EQ(scene().shot->volume(), 0.7f) << "named like music, but it does not loop";
  EXPECT_FLOAT_EQ(scene().click->volume(), 0.7f);
}

TEST_F(SettingsTest, SoundOffHidesItsSourcesAndOnAgainCannotFindThemUntilTheNextScene) {
  open();
  controls().sound->setIsOn(false);
  EXPECT_FALSE(record().soundEnable);
  EXPECT_FALSE(scene().shot->object().activeSelf());
  EXPECT_FALSE(scene().click->object().activeSelf());
  EXPECT_TRUE(scene().music->object().activeSelf());
  EXPECT_FALSE(controls().soundVolume->object().activeSelf());
  // Switching sound off deactivated the objects themselves. Switching it on brings the slider
  // back, because the panel holds a reference to it, but the sources must be searched for and the
  // search skips inactive objects.
  controls().sound->setIsOn(true);
  EXPECT_TRUE(controls().soundVolume->object().activeSelf());
  EXPECT_FALSE(scene().shot->object().activeSelf()) << "the search sees active objects only";
  // Loading again builds new, active sources, and the record now says sound is on, so they stay
  // active. scene() refers to the new objects from here on.
  open();
  EXPECT_TRUE(scene().shot->object().activeSelf());

  controls().music->setIsOn(false);
  EXPECT_FALSE(scene().music->object().activeSelf());
  EXPECT_TRUE(scene().shot->object().activeSelf());
}

TEST_F(SettingsTest, RestoringDefaultsKeepsTheVolumesTheSlidersShowAndDoesNotWriteTheFile) {
  open();
  // Puts a file with known contents on disk, to compare with after the restore.
  Nyx_LoadSaved::SaveProgress();
  const std::string before = platform::test::readBytes(dataFolder() / "SavedData.json");
  controls().quality->setValue(0);
  controls().shadows->setIsOn(false);
  controls().shadowResolution->setValue(2);
  controls().vSync->setValue(1);
  controls().soundVolume->setValue(0.3f);
  controls().sound->setIsOn(false);
  controls().music->setIsOn(false);
  controls().castShadows->setIsOn(false);
  controls().trees->setIsOn(false);
  controls().wind->setIsOn(true);
  controls().detail->setValue(1);
  controls().texture->setValue(1);
  controls().material->setValue(2);
  panel().RestoreDefaultSettings();
  Nyx_SaveData expected;
  // The volume is the one change that outlives the restore. The music volume was not touched, so
  // it is expected at its default.
  expected.soundVolume = 0.3f;
  expected.hashOfSaveData = record().hashOfSaveData;
  EXPECT_EQ(record(), expected);
  EXPECT_EQ(quality(engine()).qualityLevel(), 2);
  EXPECT_EQ(quality(engine()).shadows(), platform::ShadowMode::All);
  EXPECT_EQ(controls().material->value(), 1);
  EXPECT_TRUE(controls().wind->isOn() == false);
  // Same bytes as before the changes: neither the choices nor the restore wrote the file.
  EXPECT_EQ(platform::test::readBytes(dataFolder() / "SavedData.json"), before);

  // Closing does write it, which is how 0.3 reaches the next run.
  panel().Close();
  relaunch();
  open();
  EXPECT_FLOAT_EQ(record().soundVolume, 0.3f);
  EXPECT_FLOAT_EQ(controls().soundVolume->value(), 0.3f);
}

TEST_F(SettingsTest, TerrainChoicesAreStoredAndLeaveTheTerrainForTheMissionToApply) {
  open();
  platform::Terrain& terrain = *scene().terrain;
  // Taken before the choices, so the test doesn't depend on what resolution a new terrain has.
  const int detailBefore = terrain.detailResolution();
  controls().castShadows->setIsOn(false);
  controls().trees->setIsOn(false);
  controls().wind->setIsOn(true);
  controls().detail->setValue(1);
  controls().texture->setValue(1);
  controls().material->setValue(2);
  EXPECT_FALSE(record().castShadowEnable);
  EXPECT_FALSE(record().treeEnable);
  EXPECT_TRUE(record().windEnable);
  // The record holds the option's index, 1, not the 1024 that the dropdown shows for it.
  EXPECT_EQ(record().detailResolution, 1);
  EXPECT_EQ(record().textureResolution, 1);
  EXPECT_EQ(record().materialType, 2);
  EXPECT_TRUE(terrain.castShadows());
  EXPECT_EQ(terrain.detailResolution(), detailBefore);

  EXPECT_TRUE(terrain.drawTreesAndFoliage());
  // The first child is the wind object, still switched off although the record now says wind is
  // on.
  EXPECT_FALSE(terrain.firstChild()->activeSelf());
  EXPECT_EQ(terrain.materialKind(), platform::TerrainMaterialKind::Standard);
}

TEST_F(SettingsTest, OutOfRangeStoredIndicesAreKeptAndChangeNothing) {
  open();
  // Set straight in the record and saved, since the aim is to have the next run load indices that
  // no option has.
  record().qualityLevel = 7;
  record().shadowResolution = -2;
  record().materialType = 5;
  Nyx_LoadSaved::SaveProgress();
  quality(engine()).setQualityLevel(4);
  relaunch();
  // The relaunch made a new engine, so the level is set again before the panel opens. Stored
  // option 7 selects no preset, and the 4 has to survive.
  quality(engine()).setQualityLevel(4);
  open();
  EXPECT_EQ(record().qualityLevel, 7);
  EXPECT_EQ(record().shadowResolution, -2);
  EXPECT_EQ(record().materialType, 5);
  EXPECT_EQ(quality(engine()).qualityLevel(), 4);
  // A newly built dropdown shows option 0 and stays there; the nearest option to 7 would have been
  // 2.
  EXPECT_EQ(controls().quality->value(), 0) << "the dropdown is not pulled to a nearest option";
  EXPECT_EQ(countLines("Nyx_Settings.qualityLevel has no option 7; it keeps showing option 0"), 1u);
}

TEST_F(SettingsTest, StoredVolumesOutsideTheirRangeAreClampedWithALine) {
  open();
  record().soundVolume = 7.0f;
  record().musicVolume = -3.0f;
  Nyx_LoadSaved::SaveProgress();
  relaunch();
  open();
  // Here the record itself is corrected, unlike the out-of-range indices, which are kept as
  // stored.
  EXPECT_FLOAT_EQ(record().soundVolume, 1.0f);
  EXPECT_FLOAT_EQ(record().musicVolume, 0.0f);
  EXPECT_EQ(countLines("The sound volume 7.000000 is outside 0 to 1; using 1"), 1u);
  EXPECT_EQ(countLines("The music volume -3.000000 is outside 0 to 1; using 0"), 1u);
  // NaN is neither below 0 nor above 1, so it needs its own check and its own line. Showing the
  // volume setting again makes the panel look at the record without a new scene.
  record().soundVolume = std::numeric_limits<float>::quiet_NaN();
  panel().ShowSoundVolumeSetting(true);
  EXPECT_FLOAT_EQ(record().soundVolume, 1.0f);
  EXPECT_EQ(countLines("The sound volume is not a number; using 1"), 1u);
  EXPECT_FLOAT_EQ(scene().shot->volume(), 1.0f);
}

TEST_F(SettingsTest, ClosingWritesTheSaveFileWithTheChoices) {
  open();
  controls().material->setValue(0);
  // Ends the run without closing the panel, so the choice of 0 is lost and the default 1 comes
  // back.
  relaunch();
  open();
  EXPECT_EQ(record().materialType, 1) << "not written before closing";
  controls().material->setValue(0);
  // Goes through the button rather than calling Close(), which also covers the binding by name.
  // The test stops here if the press fails, as the rest relies on the file being written.
  ASSERT_EQ(engine().system<platform::UiSystem>().pressButton("Settings/Close"),
            platform::PressOutcome::Pressed);
  relaunch();
  open();
  EXPECT_EQ(record().materialType, 0);
}

TEST_F(SettingsTest, APanelIsRegisteredOnlyWhileItExists) {
  // The engine already exists at this point, but no scene has been loaded, so no panel has
  // registered.
  EXPECT_EQ(Nyx_Settings::Instance(), nullptr);
  open();
  EXPECT_EQ(Nyx_Settings::Instance(), &panel());
  // Replaces the scene that held the panel. open() runs one frame itself, and one more passes
  // before the check.
  open(kNoPanelScene);
  engine().runFrame();
  EXPECT_EQ(Nyx_Settings::Instance(), nullptr);
}

}  // namespace
}  // namespace game::test
