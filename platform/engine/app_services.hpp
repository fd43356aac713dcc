#pragma once
// What the game asks of the app around it: the persistent data folder, opening an address,
// the package identifier, quitting and the platform kind.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/address_opener.hpp"

namespace platform {

class Log;

enum class PlatformKind { Android, Desktop };

// The data folder: the given one, else $XDG_DATA_HOME/paradrop, else ~/.local/share/paradrop.
// A relative $XDG_DATA_HOME or $HOME is ignored; without HOME the account's home folder from
// the user database is used, and without any home "<temporary folder>/paradrop-<uid>".
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& given);

class AppServices {
 public:
  // `log` (may be null) gets the one line each opened address writes.
  AppServices(std::filesystem::path dataFolder, std::string packageIdentifier,
              PlatformKind platform, Log* log = nullptr)
      : dataFolder_(std::move(dataFolder)),
        packageIdentifier_(std::move(packageIdentifier)),
        platform_(platform),
        log_(log) {}

  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // Recorded, then handed to the opener, with one log line that says what became of it (never
  // the address itself). True when the system took it; a caller tells the player otherwise.
  bool openAddress(const std::string& address);
  // Every address asked for, opened or not.
  const std::vector<std::string>& openedAddresses() const { return opened_; }
  // The app's opener from now on; null puts the null opener back.
  void setAddressOpener(std::unique_ptr<AddressOpener> opener);

  const std::string& packageIdentifier() const { return packageIdentifier_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  PlatformKind platform() const { return platform_; }
  bool isAndroid() const { return platform_ == PlatformKind::Android; }

 private:
  std::filesystem::path dataFolder_;
  std::string packageIdentifier_;
  PlatformKind platform_;
  Log* log_ = nullptr;
  std::unique_ptr<AddressOpener> opener_ = std::make_unique<NullAddressOpener>();
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
};

}  // namespace platform
