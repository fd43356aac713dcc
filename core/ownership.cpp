/*
 * Decides whether an item is owned and swaps a choice that is not for the free one. Guns and
 * characters are checked against a fresh preferences snapshot, roster players against the shared
 * save record. Unknown indexes count as not owned. For guns and characters the swap affects only
 * the returned value and the stored selection stays, whereas playingPlayer also overwrites the run
 * state.
 */
#include "core/ownership.hpp"

#include <string>

#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "platform/engine/log.hpp"

namespace game {

namespace {

// Compared for equality, so a stored 2 would not count as owned.
constexpr int kOwned = 1;

// The value of ownership preference 1 to 4 of a shop, 0 for any other item.
int gunPreference(const Preferences& prefs, int gun) {
  switch (gun) {
    case 1:
      return prefs.Gun1Unlock();
    case 2:
      return prefs.Gun2Unlock();
    case 3:
      return prefs.Gun3Unlock();
    case 4:
      return prefs.Gun4Unlock();
    default:
      return 0;
  }
}

int characterPreference(const Preferences& prefs, int character) {
  switch (character) {
    case 1:
      return prefs.character1Unlock();
    case 2:
      return prefs.character2Unlock();
    case 3:
      return prefs.character3Unlock();
    case 4:
      return prefs.character4Unlock();
    default:
      return 0;
  }
}

int ownedOrFree(int chosen, bool owned, platform::Log* log, const char* what) {
  if (owned)
    return chosen;
  if (log != nullptr) {
    log->info(std::string("The chosen ") + what + " " + std::to_string(chosen) + " is not owned; " +
              what + " " + std::to_string(kFreeItem) + " is used instead");
  }
  return kFreeItem;
}

}  // namespace

bool gunOwned(int gun) {
  // The free item is settled first, without loading the preferences.
  return gun == kFreeItem || gunPreference(*Preferences::Instance(), gun) == kOwned;
}

bool characterOwned(int character) {
  return character == kFreeItem ||
         characterPreference(*Preferences::Instance(), character) == kOwned;
}

// Field names run one ahead of the index: player 1 maps to player2Unlocked, player 6 to
// player7Unlocked.
bool* rosterFlag(Nyx_SaveData& record, int player) {
  switch (player) {
    case 1:
      return &record.player2Unlocked;
    case 2:
      return &record.player3Unlocked;
    case 3:
      return &record.player4Unlocked;
    case 4:
      return &record.player5Unlocked;
    case 5:
      return &record.player6Unlocked;
    case 6:
      return &record.player7Unlocked;
    default:
      return nullptr;
  }
}

bool playerOwned(int player) {
  if (player == kFreePlayer)
    return true;
  auto& record = Nyx_SaveData::Instance();
  // Until the run has made its save record, only player 0 counts as owned.
  if (!record)
    return false;
  const bool* flag = rosterFlag(*record, player);
  return flag != nullptr && *flag;
}

int armedGun(platform::Log* log) {
  const int gun = Preferences::Instance()->GunId();
  return ownedOrFree(gun, gunOwned(gun), log, "gun");
}

int wornCharacter(platform::Log* log) {
  // Read from the field because CharacterID has a setter but no getter.
  const int character = Preferences::Instance()->_CharacterID;
  return ownedOrFree(character, characterOwned(character), log, "character");
}

int playingPlayer(platform::Log& log) {
  // A reference, so the fallback below lands in the run state: an unowned 3 becomes 0, and a
  // repeated call finds 0 owned and logs nothing.
  int& player = Nyx_GameManager::Instance().currentPlayerIndex;
  if (!playerOwned(player)) {
    log.info("Roster player " + std::to_string(player) + " is not owned; player " +
             std::to_string(kFreePlayer) + " plays instead");
    player = kFreePlayer;
  }
  return player;
}

}  // namespace game
