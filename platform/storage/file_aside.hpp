#pragma once
// Keeping a damaged file instead of losing it: the file is copied or moved to a name that says
// when it was set aside, "<name>.<label>-YYYYMMDD-HHMMSS", so a player's data can still be
// recovered by hand after the game has started afresh.

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/fwd.hpp"

namespace platform {

inline constexpr std::string_view kDamagedLabel = "damaged";

// "<path>.<label>-YYYYMMDD-HHMMSS" in local time (the clock the log file's stamps use, so the
// name matches the log line that reports it). When a file of that name exists already, "-2",
// "-3", ... is appended, so nothing kept earlier is ever overwritten.
std::filesystem::path asidePath(const std::filesystem::path& path, std::string_view label,
                                std::chrono::system_clock::time_point when);

// Copies `path` to its aside name (written atomically) and gives that name; nullopt, with an
// error line, when the file cannot be read or the copy cannot be written.
std::optional<std::filesystem::path> copyFileAside(const std::filesystem::path& path,
                                                   std::string_view label, Log& log);

// Moves `path` to its aside name and gives that name. Companion files named `path` + suffix
// (such as a database's "-wal") move with it under the same name + suffix, and move first: if
// any move fails, an error line says so, nullopt is returned, and the caller must not start a
// fresh file at `path`, which would otherwise meet a stale companion.
std::optional<std::filesystem::path> moveFileAside(
    const std::filesystem::path& path, std::string_view label,
    std::span<const std::string_view> companionSuffixes, Log& log);

}  // namespace platform
