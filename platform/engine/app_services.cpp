#include "platform/engine/app_services.hpp"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/engine/log.hpp"

namespace platform {

namespace {

// Only absolute paths count: a relative one would put the player's data wherever the game
// happens to be started from.
std::optional<std::filesystem::path> absoluteFolder(const char* text) {
  if (text == nullptr || *text == '\0')
    return std::nullopt;
  std::filesystem::path path(text);
  if (!path.is_absolute())
    return std::nullopt;
  return path;
}

}  // namespace

std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& given) {
  if (given && !given->empty())
    return *given;
  if (const auto xdg = absoluteFolder(std::getenv("XDG_DATA_HOME")))
    return *xdg / "paradrop";
  std::optional<std::filesystem::path> home = absoluteFolder(std::getenv("HOME"));
  if (!home) {
    // Without HOME, the account's own home folder.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
      home = absoluteFolder(found->pw_dir);
  }
  if (home)
    return *home / ".local" / "share" / "paradrop";
  // No home at all (a service account, a bare container): a folder of this user's own under
  // the system's temporary folder, never the current folder.
  std::error_code ignored;
  return std::filesystem::temp_directory_path(ignored) / ("paradrop-" + std::to_string(::getuid()));
}

void AppServices::setAddressOpener(std::unique_ptr<AddressOpener> opener) {
  opener_ = opener ? std::move(opener) : std::make_unique<NullAddressOpener>();
}

bool AppServices::openAddress(const std::string& address) {
  opened_.push_back(address);
  const OpenOutcome outcome = opener_->open(address);
  if (log_ != nullptr) {
    switch (outcome) {
      case OpenOutcome::Opened:
        log_->info("An address was handed to the system's opener");
        break;
      case OpenOutcome::Unavailable:
        log_->info("This platform has no opener for addresses; nothing was opened");
        break;
      case OpenOutcome::Refused:
        log_->error("The address is not a web address; it was not opened");
        break;
      case OpenOutcome::Failed:
        log_->error("The system's opener could not be started; nothing was opened");
        break;
    }
  }
  return outcome == OpenOutcome::Opened;
}

}  // namespace platform
