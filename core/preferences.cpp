/*
 * Copies the preference values between the fields of an object and the run's preference store,
 * driven by one table of field, key and fallback. Loading and saving walk that same table, so a
 * field is read back under the key it was written with. Both cover the whole view at once, while a
 * reset empties the store and then loads, which leaves the fallbacks in the fields.
 */
#include "core/preferences.hpp"

#include <string>
#include <string_view>

#include "core/preference_access.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

namespace {

// One row ties a field to its key through a member pointer, so a new stored preference needs a
// field and a row but no change to the loops.
struct StoredField {
  int Preferences::*field;
  std::string_view key;
  bool numbered;  // the key is followed by the decimal text of `num`
  // Equals the field's initial value in the class, so a new object and one loaded from an empty
  // store agree.
  int fallback;
};

// Every stored field, in declaration order.
constexpr StoredField kStoredFields[] = {
    {&Preferences::_level, "level", false, 1},
    {&Preferences::_levelUnlock, "levelUnlock", false, 1},
    {&Preferences::_score, "score", false, 0},
    {&Preferences::_rateUs, "rateUs", false, 1},
    {&Preferences::_SwordSelected, "swordSelected", false, 1},
    {&Preferences::_Sword1Unlock, "sword1Unlock", false, 0},
    {&Preferences::_Sword2Unlock, "sword2Unlock", false, 0},
    {&Preferences::_removeads, "removeads", false, 0},
    {&Preferences::_unlocklevels, "unlocklevels", false, 0},
    {&Preferences::_modeSelection, "modeSelection", false, 0},
    {&Preferences::_modePurchse, "modePurchse", false, 0},
    {&Preferences::_control, "control", false, 1},
    {&Preferences::_coins, "coins", false, 0},
    {&Preferences::_GunID, "gunid", false, 0},
    {&Preferences::_gun1Unlock, "gun1Unlock", false, 0},
    {&Preferences::_gun2Unlock, "gun2Unlock", false, 0},
    {&Preferences::_gun3Unlock, "gun3Unlock", false, 0},
    {&Preferences::_gun4Unlock, "gun4Unlock", false, 0},
    {&Preferences::_gunsUnlock, "gunsUnlock", true, 0},
    {&Preferences::_CharacterID, "characterid", false, 0},
    {&Preferences::_character1Unlock, "character1Unlock", false, 0},
    {&Preferences::_character2Unlock, "character2Unlock", false, 0},
    {&Preferences::_character3Unlock, "character3Unlock", false, 0},
    {&Preferences::_character4Unlock, "character4Unlock", false, 0},
    {&Preferences::_charactersUnlock, "charactersUnlock", true, 0},
    {&Preferences::_FirstTimeRewardInt, "firstTimeRewardInt", false, 0},
};

// With num 0 the row "gunsUnlock" gives the key "gunsUnlock0", with num 3 "gunsUnlock3"; a row
// that is not numbered gives its key unchanged.
std::string keyOf(const StoredField& stored, int num) {
  std::string key(stored.key);
  if (stored.numbered)
    key += std::to_string(num);
  return key;
}

// The run's most recent preferences object.
struct PreferencesInstance {
  std::shared_ptr<Preferences> _instance;
};

}  // namespace

// Replaces the object in the slot instead of refreshing it. One that a caller still holds stays
// alive through its shared pointer, but keeps the values it had.
std::shared_ptr<Preferences> Preferences::Instance() {
  auto& slot = platform::Engine::current().context().get<PreferencesInstance>();
  slot._instance = std::make_shared<Preferences>();
  slot._instance->Load();
  return slot._instance;
}

void Preferences::Load() {
  const platform::PreferenceStore& store = preferenceStore();
  for (const StoredField& stored : kStoredFields)
    this->*stored.field = store.getInt(keyOf(stored, num), stored.fallback);
}

// Takes the numbered keys from the current num, so a changed num writes to other keys and leaves
// the earlier ones in the store.
void Preferences::Save() {
  platform::PreferenceStore& store = preferenceStore();
  for (const StoredField& stored : kStoredFields)
    store.setInt(keyOf(stored, num), this->*stored.field);
  // One flush after the loop covers the whole set of values instead of one per key.
  store.flush();
}

void Preferences::Reset() {
  platform::PreferenceStore& store = preferenceStore();
  store.deleteAll();
  store.flush();
  // Must follow the deletion: with the keys gone, each read yields its fallback, so the object
  // matches the emptied store.
  Load();
}

}  // namespace game
