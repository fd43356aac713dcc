#pragma once
// The save record: open missions per mode, coins won as level rewards, bought roster players and
// every graphics, terrain and audio setting. One record is shared by the whole run; it is kept in
// "SavedData.json" with an integrity hash (see nyx_load_saved.hpp).

#include <optional>
#include <string>

namespace game {

class Nyx_SaveData {
 public:
  // The new-save values below, without a hash.
  Nyx_SaveData() = default;
  // Every field but the hash, in this argument order; castShadows sets castShadowEnable. The hash
  // stays empty.
  Nyx_SaveData(bool newRemoveAds, int newFreeSimple, int newSimpleLevels, int newKillerLevels,
               int newExpertLevels, int newHardCoreLevels, int newCoins, bool newPlayer2Unlocked,
               bool newPlayer3Unlocked, bool newPlayer4Unlocked, bool newPlayer5Unlocked,
               bool newPlayer6Unlocked, bool newPlayer7Unlocked, float newSoundVolume,
               float newMusicVolume, bool newSoundEnable, bool newMusicEnable, bool newShadowEnable,
               int newQualityLevel, int newShadowResolution, int newVSync, bool newCastShadows,
               bool newTreeEnable, bool newWindEnable, int newDetailResolution,
               int newTextureResolution, int newMaterialType);

  // The run's shared record: empty until the first scene of the run makes one.
  static std::optional<Nyx_SaveData>& Instance();

  bool operator==(const Nyx_SaveData&) const = default;

  // In declaration order, which is also the order in the file.
  bool removeAds = false;
  bool soundEnable = true;
  bool musicEnable = true;
  bool shadowEnable = true;
  bool castShadowEnable = true;
  bool treeEnable = true;
  bool windEnable = false;
  bool player2Unlocked = false;
  bool player3Unlocked = false;
  bool player4Unlocked = false;
  bool player5Unlocked = false;
  bool player6Unlocked = false;
  bool player7Unlocked = false;
  int FreeSimple = 1;
  int simpleLevels = 1;
  int killerLevels = 1;
  int expertLevels = 1;
  int hardCoreLevels = 1;
  int coins = 0;
  int qualityLevel = 2;
  int shadowResolution = 0;
  int vSync = 0;
  int detailResolution = 0;
  int textureResolution = 0;
  int materialType = 1;
  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
  // Written as the empty string when there is none.
  std::optional<std::string> hashOfSaveData;
};

}  // namespace game
