// The player's own settings: aim sensitivity, inverted look, field of view and the frame-rate cap.
// They are kept in the preference store under their own keys, applied to the look input, the
// cameras that follow the player's view and the frame pacing, restored to their defaults, and read
// back clamped (with a line) when the store holds something out of range.

#include <gtest/gtest.h>

#include "platform/graphics/graphics_settings.hpp"

#include <limits>
#include <string>

#include "core/nyx_load_saved.hpp"
#include "core/preference_access.hpp"
#include "platform/engine/frame_pacer.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "settings/nyx_settings.hpp"
#include "settings/player_settings.hpp"
#include "tests/settings/settings_test.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::test {
namespace {

// Reads each setting where it ends up: the input system, the camera that follows the player's view
// and the frame pacer. A value that reached only the panel or the store would fail these checks.
// The helpers look everything up at each call, so they stay valid after relaunch() has replaced
// the engine.
class PlayerSettingsTest : public SettingsTest {
 protected:
  float sensitivityInUse() { return engine().system<platform::Input>().aimSensitivity(); }
  float fieldOfViewInUse() { return scene().playerCamera->fieldOfView(); }
  int frameRateInUse() { return engine().system<platform::FramePacer>().targetFrameRate(); }
  // A missing key reads as -999, which no setting here can hold, so it is not mistaken for a real
  // 0 such as the unlimited frame rate or the look not inverted.
  int stored(std::string_view key) { return preferenceStore().getInt(key, -999); }
};

TEST_F(PlayerSettingsTest, ANewInstallStartsAtTheDefaults) {
  open();
  EXPECT_FLOAT_EQ(sensitivityInUse(), 1.0f);
  EXPECT_FLOAT_EQ(fieldOfViewInUse(), 70.0f);
  EXPECT_EQ(frameRateInUse(), 60);
  EXPECT_FLOAT_EQ(controls().aim->value(), 1.0f);
  EXPECT_FLOAT_EQ(controls().fieldOfView->value(), 70.0f);
  // A dropdown's value is the position of the option, not its text: 1 is "60" in the list "30",
  // "60", "Unlimited".
  EXPECT_EQ(controls().frameRate->value(), 1);
  EXPECT_FALSE(preferenceStore().hasKey(kAimSensitivityKey)) << "nothing is written by looking";
}

TEST_F(PlayerSettingsTest, EachSettingIsKeptAtOnceAndAppliedWhereItBelongs) {
  open();
  // setValue notifies, so each change runs through the control's binding into the panel's handler,
  // as a player's drag or choice would.
  controls().aim->setValue(2.5f);
  controls().fieldOfView->setValue(84.0f);
  controls().frameRate->setValue(2);
  // The keys are spelled out here instead of using the constants, so changing a key's text, which
  // would lose what players have stored, fails the test. Sensitivity is kept in whole hundredths:
  // 2.5 becomes 250.
  EXPECT_EQ(stored("aimSensitivityPercent"), 250);
  EXPECT_EQ(stored("fieldOfView"), 84);
  EXPECT_EQ(stored("frameRateCap"), 0);
  EXPECT_FLOAT_EQ(sensitivityInUse(), 2.5f);
  EXPECT_FLOAT_EQ(fieldOfViewInUse(), 84.0f);
  EXPECT_FLOAT_EQ(scene().cutsceneCamera->fieldOfView(), 40.0f) << "framed shots keep theirs";
  EXPECT_EQ(frameRateInUse(), platform::FramePacer::kUnlimited);

  // The look input turns by the sensitivity; the recorded delta stays raw.
  auto& input = engine().system<platform::Input>();
  // With the sensitivity at 2.5, a raw look of (2, -1) is aimed as (5, -2.5). Both are read after
  // a frame has run.
  input.addLook({2.0f, -1.0f});
  engine().runFrame();
  EXPECT_EQ(input.look(), platform::Vec2(2.0f, -1.0f));
  EXPECT_EQ(input.aimedLook(), platform::Vec2(5.0f, -2.5f));

  // A new run applies them as it starts, before any panel.
  relaunch();
  // This scene has no panel to apply the stored values in its first frame, so the sensitivity is
  // still the engine's own 1.0 until the call below.
  open(kNoPanelScene);
  EXPECT_FLOAT_EQ(sensitivityInUse(), 1.0f) << "no screen has started the run yet";
  applyStoredPlayerSettings(engine());
  EXPECT_FLOAT_EQ(sensitivityInUse(), 2.5f);
  EXPECT_FLOAT_EQ(fieldOfViewInUse(), 84.0f);
  EXPECT_EQ(frameRateInUse(), 0);
}

TEST_F(PlayerSettingsTest, TheFrameRateOptionsAreThirtySixtyAndUnlimited) {
  open();
  struct Row {
    int option;
    int cap;
  };
  // The handler is called directly with the option's position; the store and the pacer both get
  // the cap itself, with 0 for unlimited.
  for (const Row& r : {Row{0, 30}, Row{1, 60}, Row{2, 0}}) {
    panel().FrameRateCapSetting(r.option);
    EXPECT_EQ(stored(kFrameRateCapKey), r.cap);
    EXPECT_EQ(frameRateInUse(), r.cap);
  }
  // One past the last option. The last row left the cap at 0, so that is the value that has to
  // survive.
  panel().FrameRateCapSetting(3);
  EXPECT_EQ(stored(kFrameRateCapKey), 0) << "an option that is not there changes nothing";
  EXPECT_EQ(countLines("There is no frame-rate option 3; the frame-rate cap stays as it was"), 1u);
}

TEST_F(PlayerSettingsTest, ValuesBeyondTheRangesAreClampedAndNaNIsIgnored) {
  open();
  // Calling the handlers directly puts the panel's own limits to the test, whatever the slider's
  // range does. 9.0 is cut to 3.0 and kept as 300; 0.0 is raised to 0.1 and kept as 10.
  panel().AimSensitivitySetting(9.0f);
  EXPECT_EQ(stored(kAimSensitivityKey), 300);
  panel().AimSensitivitySetting(0.0f);
  EXPECT_EQ(stored(kAimSensitivityKey), 10);
  EXPECT_FLOAT_EQ(sensitivityInUse(), 0.1f);
  panel().FieldOfViewSetting(120.0f);
  EXPECT_EQ(stored(kFieldOfViewKey), 90);
  // NaN compares false with everything, so limits checked by comparison alone can let it through.
  // The 10 and 90 from the calls above must still be stored.
  panel().AimSensitivitySetting(std::numeric_limits<float>::quiet_NaN());
  panel().FieldOfViewSetting(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(stored(kAimSensitivityKey), 10);
  EXPECT_EQ(stored(kFieldOfViewKey), 90);
  EXPECT_EQ(countLines("Nyx_Settings was given an aim sensitivity that is not a number; it stays "
                       "as it was"),
            1u);
}

TEST_F(PlayerSettingsTest, BadStoredValuesAreClampedWithALineAndKeptAsTheyAre) {
  // Written before open(), because the panel reads the store in the scene's first frame.
  preferenceStore(engine()).setInt(kAimSensitivityKey, 5000);
  preferenceStore(engine()).setInt(kFieldOfViewKey, 10);
  preferenceStore(engine()).setInt(kFrameRateCapKey, 45);
  open();
  EXPECT_FLOAT_EQ(sensitivityInUse(), 3.0f);
  EXPECT_FLOAT_EQ(fieldOfViewInUse(), 60.0f);
  // 45 is not pulled to a nearest cap: anything but 30, 60 or 0 falls back to the default of 60.
  EXPECT_EQ(frameRateInUse(), 60);
  EXPECT_EQ(countLines("Preference aimSensitivityPercent holds 5000, outside 10 to 300; using 300"),
            1u);
  EXPECT_EQ(countLines("Preference fieldOfView holds 10, outside 60 to 90; using 60"), 1u);
  EXPECT_EQ(countLines("Preference frameRateCap holds 45, which is not 30, 60 or 0 (unlimited); "
                       "using 60"),
            1u);
  // Only the value in use is clamped. If the panel notified while showing 3.0 on its slider, the
  // handler would store 300 over the 5000.
  EXPECT_EQ(stored(kAimSensitivityKey), 5000);
  EXPECT_EQ(stored(kFrameRateCapKey), 45);
}

TEST_F(PlayerSettingsTest, RestoringDefaultsResetsThemToo) {
  open();
  // Each control is first moved off its default (to 50 hundredths, 61 degrees and a cap of 30), so
  // the values checked below can only come from the restore.
  controls().aim->setValue(0.5f);
  controls().fieldOfView->setValue(61.0f);
  controls().frameRate->setValue(0);
  panel().RestoreDefaultSettings();
  // The defaults are written out, not left to missing keys, which would read as -999 here.
  EXPECT_EQ(stored(kAimSensitivityKey), 100);
  EXPECT_EQ(stored(kFieldOfViewKey), 70);
  EXPECT_EQ(stored(kFrameRateCapKey), 60);
  EXPECT_FLOAT_EQ(controls().aim->value(), 1.0f);
  EXPECT_EQ(controls().frameRate->value(), 1);
  EXPECT_FLOAT_EQ(sensitivityInUse(), 1.0f);
}

// The render scale: kept at once in hundredths and given to the renderer's settings, clamped to
// a half to all of the window's pixels, NaN ignored with a line; a stored value out of range is
// used clamped with a line, and restoring defaults puts it back to all.
TEST_F(PlayerSettingsTest, TheRenderScaleIsKeptClampedAndApplied) {
  const auto inUse = [this] { return engine().system<platform::GraphicsSettings>().renderScale(); };
  preferenceStore(engine()).setInt(kRenderScaleKey, 20);
  open();
  EXPECT_FLOAT_EQ(inUse(), 0.5f);
  EXPECT_EQ(countLines("Preference renderScalePercent holds 20, outside 50 to 100; using 50"), 1u);
  EXPECT_EQ(stored(kRenderScaleKey), 20) << "kept until the player changes it";
  struct Row {
    float asked;
    int kept;
  };
  // 0.2 is raised to 0.5 and 4.0 cut to 1.0. The last row leaves 60, neither a limit nor the
  // default, so the NaN check below can tell "unchanged" from "clamped" or "reset".
  for (const Row& r : {Row{0.75f, 75}, Row{0.2f, 50}, Row{4.0f, 100}, Row{0.6f, 60}}) {
    panel().RenderScaleSetting(r.asked);
    EXPECT_EQ(stored(kRenderScaleKey), r.kept) << r.asked;
    EXPECT_FLOAT_EQ(inUse(), static_cast<float>(r.kept) / 100.0f);
  }
  panel().RenderScaleSetting(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(stored(kRenderScaleKey), 60);
  EXPECT_EQ(
      countLines("Nyx_Settings was given a render scale that is not a number; it stays as it was"),
      1u);
  panel().RestoreDefaultSettings();
  EXPECT_EQ(stored(kRenderScaleKey), 100);
  EXPECT_FLOAT_EQ(inUse(), 1.0f);
}

// The player's settings belong to the preference store alone. The words searched for are parts of
// their keys, as "aim" is of aimSensitivityPercent, so an entry saved under its key would be
// found.
TEST_F(PlayerSettingsTest, TheSaveFileKeepsItsFormat) {
  open();
  controls().aim->setValue(2.0f);
  panel().Close();
  const std::string text = platform::test::readBytes(dataFolder() / "SavedData.json");
  EXPECT_EQ(text.find("aim"), std::string::npos);
  EXPECT_EQ(text.find("fieldOfView"), std::string::npos);
  EXPECT_EQ(text.find("frameRate"), std::string::npos);
}

TEST_F(PlayerSettingsTest, InvertedLookIsKeptAppliedAtOnceReadBackAndReset) {
  // Looks the input system up at each call, since relaunch() below destroys the engine that a kept
  // reference would point into.
  const auto inverted = [this] { return engine().system<platform::Input>().invertLook(); };
  open();
  EXPECT_FALSE(inverted());
  EXPECT_FALSE(controls().invertLook->isOn());
  controls().invertLook->setIsOn(true);
  EXPECT_EQ(stored(kInvertLookKey), 1);
  EXPECT_TRUE(inverted()) << "applied as the toggle changes";

  // A new run reads it back, the panel shows it.
  relaunch();
  // The new engine uses the same data folder, so the stored 1 is still there. The toggle checked
  // below is a new one, built off by this load and set by the panel.
  open();
  EXPECT_TRUE(inverted());
  EXPECT_TRUE(controls().invertLook->isOn());

  panel().RestoreDefaultSettings();
  EXPECT_EQ(stored(kInvertLookKey), 0);
  EXPECT_FALSE(inverted());
  EXPECT_FALSE(controls().invertLook->isOn());
}

// Only 1 means inverted. Treating any non-zero number as true would turn the look over for a
// stored 7.
TEST_F(PlayerSettingsTest, AnInvertedLookStoredAsNeitherZeroNorOneReadsAsOff) {
  preferenceStore(engine()).setInt(kInvertLookKey, 7);
  open();
  EXPECT_FALSE(engine().system<platform::Input>().invertLook());
  EXPECT_EQ(countLines("Preference invertLook holds 7, which is neither 0 nor 1; using 0 (not "
                       "inverted)"),
            1u);
  EXPECT_EQ(stored(kInvertLookKey), 7) << "kept until the player changes it";
}

}  // namespace
}  // namespace game::test
