/*
 * Exercises how saved game values travel between a Preferences object, the preference store and
 * the file behind it. A table pairs the store keys with getters and setters, and several tests
 * loop over it to check fallbacks, key separation and the exact set of keys written. The other
 * tests work through Preferences::Instance(), which loads a new snapshot from the store on each
 * call, and use restart() to prove that a value outlives the run. The last tests switch on write
 * faults and check that changes stay readable, are held back and reach the file later.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_modes.hpp"
#include "core/preference_access.hpp"
#include "core/preferences.hpp"
#include "core/save_on_quit.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/preference_store.hpp"
#include "tests/core/core_fixture.hpp"

namespace game::test {
namespace {

using PreferencesTest = CoreTest;

// Each stored field: its key, how the game reads it and how it sets it.
struct Property {
  const char* key;
  // What the getter must return while the store holds no entry for the key.
  int freshValue;
  std::function<int(const Preferences&)> get;
  std::function<void(Preferences&, int)> set;
};

// The two parameter types pick the overload: getter and setter share one name, so
// &Preferences::Level matches the const no-argument form for the first pointer and the int form
// for the second.
Property makeProperty(const char* key, int fresh, int (Preferences::*get)() const,
                      void (Preferences::*set)(int)) {
  // The member pointers are captured by value, so the lambdas stay valid after this function
  // returns.
  return Property{key, fresh, [get](const Preferences& p) { return (p.*get)(); },
                  [set](Preferences& p, int v) { (p.*set)(v); }};
}

// Builds the table anew on each call, in a fixed order that the numbering in
// EachPropertySavesUnderItsOwnKeyAtOnce relies on. The keys gunsUnlock0 and charactersUnlock0 hold
// only while num is 0, because num supplies their last digit. A new stored field needs a row here
// and a higher count in the test that expects twenty-six keys.
std::vector<Property> properties() {
  return {
      makeProperty("level", 1, &Preferences::Level, &Preferences::Level),
      makeProperty("levelUnlock", 1, &Preferences::LevelUnlock, &Preferences::LevelUnlock),
      makeProperty("score", 0, &Preferences::Score, &Preferences::Score),
      makeProperty("rateUs", 1, &Preferences::RateUs, &Preferences::RateUs),
      makeProperty("swordSelected", 1, &Preferences::SwordSelected, &Preferences::SwordSelected),
      makeProperty("sword1Unlock", 0, &Preferences::Sword1Unlock, &Preferences::Sword1Unlock),
      makeProperty("sword2Unlock", 0, &Preferences::Sword2Unlock, &Preferences::Sword2Unlock),
      makeProperty("removeads", 0, &Preferences::Removeads, &Preferences::Removeads),
      makeProperty("unlocklevels", 0, &Preferences::Unlocklevels, &Preferences::Unlocklevels),
      makeProperty("modeSelection", 0, &Preferences::ModeSelections, &Preferences::ModeSelections),
      makeProperty("modePurchse", 0, &Preferences::ModePurchse, &Preferences::ModePurchse),
      makeProperty("control", 1, &Preferences::Control, &Preferences::Control),
      makeProperty("coins", 0, &Preferences::Coins, &Preferences::Coins),
      makeProperty("gunid", 0, &Preferences::GunId, &Preferences::GunId),
      makeProperty("gun1Unlock", 0, &Preferences::Gun1Unlock, &Preferences::Gun1Unlock),
      makeProperty("gun2Unlock", 0, &Preferences::Gun2Unlock, &Preferences::Gun2Unlock),
      makeProperty("gun3Unlock", 0, &Preferences::Gun3Unlock, &Preferences::Gun3Unlock),
      makeProperty("gun4Unlock", 0, &Preferences::Gun4Unlock, &Preferences::Gun4Unlock),
      makeProperty("gunsUnlock0", 0, &Preferences::GunsUnlockMethod,
                   &Preferences::GunsUnlockMethod),
      // No getter: the field is what the game would read.
      Property{"characterid", 0, [](const Preferences& p) { return p._CharacterID; },
               [](Preferences& p, int v) { p.CharacterID(v); }},
      makeProperty("character1Unlock", 0, &Preferences::character1Unlock,
                   &Preferences::character1Unlock),
      makeProperty("character2Unlock", 0, &Preferences::character2Unlock,
                   &Preferences::character2Unlock),
      makeProperty("character3Unlock", 0, &Preferences::character3Unlock,
                   &Preferences::character3Unlock),
      makeProperty("character4Unlock", 0, &Preferences::character4Unlock,
                   &Preferences::character4Unlock),
      makeProperty("charactersUnlock0", 0, &Preferences::charactersUnlock,
                   &Preferences::charactersUnlock),
      makeProperty("firstTimeRewardInt", 0, &Preferences::FirstTimeReward,
                   &Preferences::FirstTimeReward),
  };
}

TEST_F(PreferencesTest, AFreshStoreGivesTheFallbacks) {
  const auto prefs = Preferences::Instance();
  for (const Property& property : properties()) {
    SCOPED_TRACE(property.key);
    // One snapshot serves the whole loop, since nothing is written in between.
    EXPECT_EQ(property.get(*prefs), property.freshValue);
  }
  EXPECT_EQ(prefs->num, 0);
}

TEST_F(PreferencesTest, EachPropertySavesUnderItsOwnKeyAtOnce) {
  // Counting up from 100 gives the 26 rows the values 101 to 126, which are all distinct and
  // differ from the fallbacks 0 and 1.
  int value = 100;
  for (const Property& property : properties()) {
    SCOPED_TRACE(property.key);
    ++value;
    property.set(*Preferences::Instance(), value);
    // No Save call comes before this, so the setter itself must have stored the value. The default
    // of -1 is never one of the written values, so a missing key cannot pass.
    EXPECT_EQ(preferenceStore().getInt(property.key, -1), value);
    EXPECT_EQ(property.get(*Preferences::Instance()), value);
  }
  // Every key kept its own value: no property wrote over another's key.
  value = 100;
  for (const Property& property : properties()) {
    SCOPED_TRACE(property.key);
    // The increment sits inside the macro, which evaluates its arguments once, so the first row is
    // compared with 101 just as it was written.
    EXPECT_EQ(preferenceStore().getInt(property.key, -1), ++value);
  }
}

TEST_F(PreferencesTest, CoinsSurviveANewInstanceAndARestart) {
  // The setter is called on a temporary snapshot, so the 120 read next can only have come through
  // the store.
  Preferences::Instance()->Coins(120);
  EXPECT_EQ(Preferences::Instance()->Coins(), 120);
  restart();
  EXPECT_EQ(Preferences::Instance()->Coins(), 120);
}

TEST_F(PreferencesTest, InstanceIsAFreshSnapshotEveryTime) {
  // Both snapshots are held for the whole test, so their addresses can be compared, and both are
  // loaded before any coins exist.
  const auto first = Preferences::Instance();
  const auto second = Preferences::Instance();
  EXPECT_NE(first.get(), second.get());

  // A field changed without Save stays in that object only...
  first->_coins = 70;
  EXPECT_EQ(Preferences::Instance()->Coins(), 0);
  // ...until the object is saved, as callers that add a reward do.
  first->Save();
  EXPECT_EQ(Preferences::Instance()->Coins(), 70);
  // The older snapshot does not follow the store.
  EXPECT_EQ(second->Coins(), 0);
}

TEST_F(PreferencesTest, OneSaveOnAFreshInstallWritesExactlyTheTwentySixKeys) {
  Preferences::Instance()->Save();
  std::vector<std::string> expected;
  for (const Property& property : properties())
    expected.emplace_back(property.key);
  // Both lists are compared element by element, so the expected keys are put into the ascending
  // order in which the store must return its own.
  std::sort(expected.begin(), expected.end());
  const std::vector<std::string> keys = preferenceStore().keys();
  EXPECT_EQ(keys.size(), 26u);
  EXPECT_EQ(keys, expected);
  // num shapes two key names but is not stored itself.
  EXPECT_FALSE(preferenceStore().hasKey("num"));
}

TEST_F(PreferencesTest, NumIsTheSuffixOfTheTwoUnlockKeys) {
  const auto prefs = Preferences::Instance();
  // Set before Save, because the key names are put together while saving: with 3 here the values
  // land under gunsUnlock3 and charactersUnlock3, and gunsUnlock0 is never created.
  prefs->num = 3;
  prefs->_gunsUnlock = 8;
  prefs->_charactersUnlock = 9;
  prefs->Save();
  EXPECT_EQ(preferenceStore().getInt("gunsUnlock3"), 8);
  EXPECT_EQ(preferenceStore().getInt("charactersUnlock3"), 9);
  EXPECT_FALSE(preferenceStore().hasKey("gunsUnlock0"));
  EXPECT_FALSE(preferenceStore().hasKey("num"));
}

// Reset empties the whole store, including the mode number, Mode2 and a key that Preferences knows
// nothing about. The object it is called on then reads as fresh: coins go from 500 to 0 and level
// from 10 to 1.
TEST_F(PreferencesTest, ResetClearsEveryKeyOfTheStoreAndLoadsTheFallbacks) {
  const auto prefs = Preferences::Instance();
  prefs->Coins(500);
  prefs->Level(10);
  setModeNumber(3);
  preferenceStore().setInt("Mode2", 1);
  preferenceStore().setInt("somebodyElsesKey", 4);
  // Flushed first, so that the restart below would bring back anything Reset had left in the file.
  preferenceStore().flush();

  prefs->Reset();
  EXPECT_EQ(modeNumber(), 0);
  EXPECT_EQ(prefs->Coins(), 0);
  EXPECT_EQ(prefs->Level(), 1);
  // An empty store also shows that Reset loads the fallbacks into the object without saving them,
  // as a save would create 26 keys.
  EXPECT_TRUE(preferenceStore().keys().empty());
  restart();
  EXPECT_EQ(modeNumber(), 0);
  EXPECT_EQ(Preferences::Instance()->Coins(), 0);
}

TEST_F(PreferencesTest, TheStoreIsTheRunsOwnFileInTheDataFolder) {
  Preferences::Instance()->Coins(5);
  EXPECT_EQ(preferenceStore().file(), dataFile("prefs.sqlite3"));
  EXPECT_FALSE(preferenceStore().inMemory());
  // Asking with and without the engine must give the same object, not two stores on one file.
  EXPECT_EQ(&preferenceStore(), &preferenceStore(engine()));
}

TEST_F(PreferencesTest, AStoreThatCannotBeWrittenStillShowsAndPaysIntoTheStoredCoins) {
  Preferences::Instance()->Coins(42);
  restart();
  // Set after the restart and before the test reads preferences in the new run, so the store has
  // to load the 42 coins while writing is already refused.
  engine().context().get<platform::PreferenceStoreFaults>().refuseWriting = true;
  auto prefs = Preferences::Instance();
  EXPECT_EQ(prefs->Coins(), 42);
  // The setter takes the new total, not the amount to add: 42 + 20 gives the 62 that the next
  // snapshot reads from the store's memory.
  prefs->Coins(prefs->Coins() + 20);  // a won mission's reward
  EXPECT_EQ(Preferences::Instance()->Coins(), 62);
  EXPECT_TRUE(preferenceStore().hasUnsavedChanges());

  // Once the folder can be written again, the next change writes everything held back.
  preferenceStore().setFaults({});
  Preferences::Instance()->Level(2);
  EXPECT_FALSE(preferenceStore().hasUnsavedChanges());
  // After this restart the values come from the file, so 62 proves that the held-back coins were
  // written along with the level.
  restart();
  EXPECT_EQ(Preferences::Instance()->Coins(), 62);
  EXPECT_EQ(Preferences::Instance()->Level(), 2);
}

TEST_F(PreferencesTest, QuittingWritesWhatAFullDiskHeldBack) {
  Preferences::Instance()->Coins(1);
  // This fault starts only after the first value was saved, so the file still holds 1 while memory
  // holds 9.
  preferenceStore().setFaults({.failWriting = true});
  Preferences::Instance()->Coins(9);
  EXPECT_TRUE(preferenceStore().hasUnsavedChanges());
  // Returns false while the changes cannot be written, and keeps them, so the same call succeeds
  // once the fault is gone without another preference change.
  EXPECT_FALSE(saveHeldBackState(engine()));
  preferenceStore().setFaults({});
  EXPECT_TRUE(saveHeldBackState(engine()));
  // The changes were written after all: no line may say the game quit without them.
  const std::string file = dataFile("prefs.sqlite3").string();
  EXPECT_EQ(log().count("Quitting without the latest preference changes: " + file +
                        " could not take them"),
            0u)
      << logText();
  // The success message has to be the newest log line, so this check comes before the restart.
  EXPECT_EQ(log().lines().back().text,
            "Preference store " + file + " saved the changes it had kept in memory");
  restart();
  EXPECT_EQ(Preferences::Instance()->Coins(), 9);
}

}  // namespace
}  // namespace game::test
