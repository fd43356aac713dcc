#pragma once
// The game modes as the mode and mission screens see them: the chosen mode number kept under
// "ModeSimple", the run's mode index, the four mode-button keys Mode1 to Mode4, and each mode's
// mission screen and open-mission count in the save record.
//
// Mode numbers: 1 free, 2 simple, 3 killer (bombs), 4 hard (snow), 5 expert.

#include <optional>
#include <string>
#include <string_view>

#include "core/fwd.hpp"

namespace game {

inline constexpr std::string_view kModeSimpleKey = "ModeSimple";
inline constexpr int kFirstMode = 1;
inline constexpr int kLastMode = 5;
// The mode-button keys are "Mode" followed by one of these digits.
inline constexpr int kFirstModeKeyDigit = 1;
inline constexpr int kLastModeKeyDigit = 4;

// The chosen mode number, 0 when none was ever chosen.
int modeNumber();
// Keeps the chosen mode and flushes the store at once, so the choice survives a crash.
void setModeNumber(int mode);

// The run's mode index (the mode screen's `Nyx_LevelSelection::ModeNum()`): 0 when a run starts,
// set by the mode buttons, never saved. The gameplay scene's per-mode lists are indexed by it; it
// is run state, here below the menus, so the cutscenes read it without depending on a screen.
int& modeIndex();

// "Mode1" to "Mode4".
std::string modeKey(int digit);
// The value under Mode<digit>, 0 when absent; a digit outside 1 to 4 is an error line and 0.
int modeKeyValue(int digit);

// The mission screen of mode 1 to 5; none for any other number.
std::optional<Scenes> levelSelectionScene(int mode);
// The open-mission count of mode 1 to 5 in `record`; null for any other number.
int* unlockedLevels(Nyx_SaveData& record, int mode);

}  // namespace game
