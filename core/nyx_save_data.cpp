/*
 * Builds the save record from a full argument list and gives access to the one copy the run
 * shares. That copy sits in the process context of the current engine, so an engine must exist
 * before it is asked for, and code that changes it through the returned reference changes it for
 * later callers too.
 */
#include "core/nyx_save_data.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"

namespace game {

namespace {

// A type of its own for the context to look the record up by. The optional keeps "no record yet"
// apart from a record that holds new-save values.
struct SharedSaveRecord {
  std::optional<Nyx_SaveData> record;
};

}  // namespace

// The arguments follow a different order from the fields, and neighbours often share a type, so
// two swapped ints or bools still compile and put values in the wrong fields. withoutHash() passes
// all 27 in this order and must change along with it.
Nyx_SaveData::Nyx_SaveData(bool newRemoveAds, int newFreeSimple, int newSimpleLevels,
                           int newKillerLevels, int newExpertLevels, int newHardCoreLevels,
                           int newCoins, bool newPlayer2Unlocked, bool newPlayer3Unlocked,
                           bool newPlayer4Unlocked, bool newPlayer5Unlocked,
                           bool newPlayer6Unlocked, bool newPlayer7Unlocked, float newSoundVolume,
                           float newMusicVolume, bool newSoundEnable, bool newMusicEnable,
                           bool newShadowEnable, int newQualityLevel, int newShadowResolution,
                           int newVSync, bool newCastShadows, bool newTreeEnable,
                           bool newWindEnable, int newDetailResolution, int newTextureResolution,
                           int newMaterialType)
    : removeAds(newRemoveAds),
      soundEnable(newSoundEnable),
      musicEnable(newMusicEnable),
      shadowEnable(newShadowEnable),
      castShadowEnable(newCastShadows),
      treeEnable(newTreeEnable),
      windEnable(newWindEnable),
      player2Unlocked(newPlayer2Unlocked),
      player3Unlocked(newPlayer3Unlocked),
      player4Unlocked(newPlayer4Unlocked),
      player5Unlocked(newPlayer5Unlocked),
      player6Unlocked(newPlayer6Unlocked),
      player7Unlocked(newPlayer7Unlocked),
      FreeSimple(newFreeSimple),
      simpleLevels(newSimpleLevels),
      killerLevels(newKillerLevels),
      expertLevels(newExpertLevels),
      hardCoreLevels(newHardCoreLevels),
      coins(newCoins),
      qualityLevel(newQualityLevel),
      shadowResolution(newShadowResolution),
      vSync(newVSync),
      detailResolution(newDetailResolution),
      textureResolution(newTextureResolution),
      materialType(newMaterialType),
      soundVolume(newSoundVolume),
      musicVolume(newMusicVolume) {}

std::optional<Nyx_SaveData>& Nyx_SaveData::Instance() {
  return platform::Engine::current().context().get<SharedSaveRecord>().record;
}

}  // namespace game
