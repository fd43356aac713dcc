#pragma once
// The typed view of the preference store: coins, what was bought and chosen, a few flags. The
// object is a snapshot taken by `Instance`; every property set writes the whole view back and
// flushes, so the store is the only state and each `Instance` sees the latest values.
//
// A property `P` reads as `P()` and is set as `P(value)`, which saves at once.

#include <memory>

namespace game {

class Preferences {
 public:
  // A fresh object with the values below, loaded from the store. It is also kept as the run's
  // most recent preferences object until the next call.
  static std::shared_ptr<Preferences> Instance();

  // Reads every key into its field, each with its fallback when the key is absent.
  void Load();
  // Writes every field under its key, then flushes the store once.
  void Save();
  // Deletes every key of the store (the mode keys too), flushes, and loads the fallbacks.
  void Reset();

  int Level() const { return _level; }
  void Level(int value) { set(&Preferences::_level, value); }
  int LevelUnlock() const { return _levelUnlock; }
  void LevelUnlock(int value) { set(&Preferences::_levelUnlock, value); }
  int Score() const { return _score; }
  void Score(int value) { set(&Preferences::_score, value); }
  int RateUs() const { return _rateUs; }
  void RateUs(int value) { set(&Preferences::_rateUs, value); }
  int SwordSelected() const { return _SwordSelected; }
  void SwordSelected(int value) { set(&Preferences::_SwordSelected, value); }
  int Sword1Unlock() const { return _Sword1Unlock; }
  void Sword1Unlock(int value) { set(&Preferences::_Sword1Unlock, value); }
  int Sword2Unlock() const { return _Sword2Unlock; }
  void Sword2Unlock(int value) { set(&Preferences::_Sword2Unlock, value); }
  int Removeads() const { return _removeads; }
  void Removeads(int value) { set(&Preferences::_removeads, value); }
  int Unlocklevels() const { return _unlocklevels; }
  void Unlocklevels(int value) { set(&Preferences::_unlocklevels, value); }
  int ModeSelections() const { return _modeSelection; }
  void ModeSelections(int value) { set(&Preferences::_modeSelection, value); }
  int ModePurchse() const { return _modePurchse; }
  void ModePurchse(int value) { set(&Preferences::_modePurchse, value); }
  int Control() const { return _control; }
  void Control(int value) { set(&Preferences::_control, value); }
  int Coins() const { return _coins; }
  void Coins(int value) { set(&Preferences::_coins, value); }
  int GunId() const { return _GunID; }
  void GunId(int value) { set(&Preferences::_GunID, value); }
  int Gun1Unlock() const { return _gun1Unlock; }
  void Gun1Unlock(int value) { set(&Preferences::_gun1Unlock, value); }
  int Gun2Unlock() const { return _gun2Unlock; }
  void Gun2Unlock(int value) { set(&Preferences::_gun2Unlock, value); }
  int Gun3Unlock() const { return _gun3Unlock; }
  void Gun3Unlock(int value) { set(&Preferences::_gun3Unlock, value); }
  int Gun4Unlock() const { return _gun4Unlock; }
  void Gun4Unlock(int value) { set(&Preferences::_gun4Unlock, value); }
  int GunsUnlockMethod() const { return _gunsUnlock; }
  void GunsUnlockMethod(int value) { set(&Preferences::_gunsUnlock, value); }
  // Chosen by the character shop and read by nothing, so it has no getter.
  void CharacterID(int value) { set(&Preferences::_CharacterID, value); }
  int character1Unlock() const { return _character1Unlock; }
  void character1Unlock(int value) { set(&Preferences::_character1Unlock, value); }
  int character2Unlock() const { return _character2Unlock; }
  void character2Unlock(int value) { set(&Preferences::_character2Unlock, value); }
  int character3Unlock() const { return _character3Unlock; }
  void character3Unlock(int value) { set(&Preferences::_character3Unlock, value); }
  int character4Unlock() const { return _character4Unlock; }
  void character4Unlock(int value) { set(&Preferences::_character4Unlock, value); }
  int charactersUnlock() const { return _charactersUnlock; }
  void charactersUnlock(int value) { set(&Preferences::_charactersUnlock, value); }
  int FirstTimeReward() const { return _FirstTimeRewardInt; }
  void FirstTimeReward(int value) { set(&Preferences::_FirstTimeRewardInt, value); }

  // Callers that change a field directly call Save() on the same object right after.
  int _level = 1;
  int _levelUnlock = 1;
  int _score = 0;
  int _rateUs = 1;
  int _SwordSelected = 1;
  int _Sword1Unlock = 0;
  int _Sword2Unlock = 0;
  int _removeads = 0;
  int _unlocklevels = 0;
  int _modeSelection = 0;
  int _modePurchse = 0;
  int _control = 1;
  int _coins = 0;
  int _GunID = 0;
  int _gun1Unlock = 0;
  int _gun2Unlock = 0;
  int _gun3Unlock = 0;
  int _gun4Unlock = 0;
  int _gunsUnlock = 0;
  int _CharacterID = 0;
  int _character1Unlock = 0;
  int _character2Unlock = 0;
  int _character3Unlock = 0;
  int _character4Unlock = 0;
  int _charactersUnlock = 0;
  // Only the suffix of the gunsUnlock and charactersUnlock keys; never stored itself.
  int num = 0;
  int _FirstTimeRewardInt = 0;

 private:
  void set(int Preferences::*field, int value) {
    this->*field = value;
    Save();
  }
};

}  // namespace game
