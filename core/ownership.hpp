#pragma once
// What the player owns, read where each purchase is kept: guns and characters in the preference
// store (item 0 of each shop is free), roster players in the save record (player 0 is free). A
// shop stores the item last looked at as its selection even when it was never bought, so the
// mission arms, dresses and plays the stored choice only when it is owned, and the free item
// otherwise; the shops open on that same item, so they show what the mission will use.

#include "core/fwd.hpp"
#include "platform/engine/fwd.hpp"

namespace game {

inline constexpr int kFreeItem = 0;
inline constexpr int kFreePlayer = 0;

// Gun or character 0, or 1 to 4 whose ownership preference holds 1.
bool gunOwned(int gun);
bool characterOwned(int character);
// The save-record flag of roster player 1 to 6; null for any other index.
bool* rosterFlag(Nyx_SaveData& record, int player);
// Player 0, or 1 to 6 whose flag is set in the shared save record.
bool playerOwned(int player);

// The stored selection (GunId, CharacterID) when it is owned, else the free item; with a log, a
// choice that is not owned is an info line there.
int armedGun(platform::Log* log = nullptr);
int wornCharacter(platform::Log* log = nullptr);
// The run state's currentPlayerIndex when that player is owned; otherwise player 0, which the run
// state then holds too (after an info line), so every part of the mission reads the same player.
int playingPlayer(platform::Log& log);

}  // namespace game
