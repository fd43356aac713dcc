#pragma once
// What the game asks of the app around it: the persistent data folder, opening an address,
// the package identifier, quitting and the platform kind.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class PlatformKind { Android, Desktop };

// Hands an address to the system (browser, store). The desktop front end plugs one in.
class AddressOpener {
 public:
  virtual ~AddressOpener() = default;
  virtual void open(const std::string& address) = 0;
};

// The data folder: the given one, else $XDG_DATA_HOME/paradrop, else ~/.local/share/paradrop.
// A relative $XDG_DATA_HOME or $HOME is ignored; without HOME the account's home folder from
// the user database is used, and without any home "<temporary folder>/paradrop-<uid>".
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& given);

class AppServices {
 public:
  AppServices(std::filesystem::path dataFolder, std::string packageIdentifier,
              PlatformKind platform)
      : dataFolder_(std::move(dataFolder)),
        packageIdentifier_(std::move(packageIdentifier)),
        platform_(platform) {}

  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // Recorded, then handed to the opener when one is plugged in.
  void openAddress(const std::string& address);
  const std::vector<std::string>& openedAddresses() const { return opened_; }
  void setAddressOpener(AddressOpener* opener) { opener_ = opener; }

  const std::string& packageIdentifier() const { return packageIdentifier_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  PlatformKind platform() const { return platform_; }
  bool isAndroid() const { return platform_ == PlatformKind::Android; }

 private:
  std::filesystem::path dataFolder_;
  std::string packageIdentifier_;
  PlatformKind platform_;
  AddressOpener* opener_ = nullptr;
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
};

}  // namespace platform
