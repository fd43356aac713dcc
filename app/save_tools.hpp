#pragma once
// Tools for players and support that look at the data folder without changing any file in it:
// `paradrop save show`, `paradrop save verify` and `paradrop prefs list`.

#include <filesystem>
#include <iosfwd>

namespace app {

// Exit codes of the tools.
inline constexpr int kToolOk = 0;       // valid, absent, or listed
inline constexpr int kToolProblem = 1;  // the game would reset the save, or cannot read the store
// 2 is a bad command line, as for every command.
inline constexpr int kToolUnreadable = 3;  // the save file is there but cannot be read

// Prints every field of the save file with its value and whether its hash holds. Exit 0 when the
// game would load the file (or start a new one), 1 when it would reset it, 3 when it cannot be
// read.
int saveShow(const std::filesystem::path& dataFolder, std::ostream& out);
// One verdict: "valid", "absent" (exit 0), "would be reset" with the reasons (exit 1), or
// "unreadable" with the reason (exit 3).
int saveVerify(const std::filesystem::path& dataFolder, std::ostream& out);
// Every key of the preference store with its value, sorted by key. Exit 1, with what the game
// would report, when the store cannot be read as it stands.
int prefsList(const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err);

}  // namespace app
