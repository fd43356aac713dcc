/*
 * Builds a free, time-stamped name next to a file, then copies or renames the file to it. Both
 * operations choose the name through asidePath just before using it, and both report failure as
 * nullopt with an error in the log. A copy leaves the original in place; a move takes companion
 * files along first and the main file last.
 */
#include "platform/storage/file_aside.hpp"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/engine/log.hpp"
#include "platform/storage/file_io.hpp"

namespace platform {

namespace {

// Far more than one run can damage files in one second; past it we give up on uniqueness
// rather than loop.
constexpr int kMaxSameSecondNames = 1000;

// Falls back to zeros in the same layout when the time cannot be converted, so a name can still be
// built.
std::string timestamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr)
    return "00000000-000000";
  char text[32] = {};
  if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0)
    return "00000000-000000";
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  return std::filesystem::path(path.string() + std::string(suffix));
}

// Looks at the link itself, so a dangling link counts as something there. A status that cannot be
// read counts too, since only a definite not_found means the name is free.
bool somethingAt(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path asidePath(const std::filesystem::path& path, std::string_view label,
                                std::chrono::system_clock::time_point when) {
  const std::string base = path.string() + "." + std::string(label) + "-" + timestamp(when);
  std::filesystem::path candidate = base;
  // If the plain name is taken, n = 2 tries base-2, then base-3 and so on; each candidate starts
  // again from `base`, so suffixes never pile up.
  for (int n = 2; somethingAt(candidate) && n <= kMaxSameSecondNames; ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

std::optional<std::filesystem::path> copyFileAside(const std::filesystem::path& path,
                                                   std::string_view label, Log& log) {
  const ReadResult original = readFile(path);
  if (original.status != ReadStatus::Ok) {
    // A missing file gets its own wording because readFile gives no reason for it.
    const std::string reason =
        original.status == ReadStatus::Missing ? "it is missing" : original.reason;
    log.error("Could not keep a copy of " + path.string() + " (" + reason + ")");
    return std::nullopt;
  }
  const auto target = asidePath(path, label, std::chrono::system_clock::now());
  if (!writeFileAtomic(target, original.bytes, log))
    return std::nullopt;
  return target;
}

std::optional<std::filesystem::path> moveFileAside(
    const std::filesystem::path& path, std::string_view label,
    std::span<const std::string_view> companionSuffixes, Log& log) {
  const auto target = asidePath(path, label, std::chrono::system_clock::now());
  const auto move = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error)
      return true;
    log.error("Could not move " + from.string() + " aside to " + to.string() + " (" +
              error.message() + ")");
    return false;
  };
  for (const std::string_view suffix : companionSuffixes) {
    const auto companion = withSuffix(path, suffix);
    // A companion that does not exist is skipped; one that exists must move before the loop goes
    // on.
    if (somethingAt(companion) && !move(companion, withSuffix(target, suffix)))
      return std::nullopt;
  }
  if (!move(path, target))
    return std::nullopt;
  return target;
}

}  // namespace platform
