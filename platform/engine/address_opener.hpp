#pragma once
// The backend that hands an address (a web page, the store listing) to the system, which opens
// it in the browser or the store app. A build plugs in the one of its platform; until it does, the
// null opener stands in: it opens nothing and says so, and the game tells the player.

#include <string>

namespace platform {

enum class OpenOutcome {
  Opened,       // handed to the system
  Unavailable,  // this platform has no way to open an address
  Refused,      // not an address this opener hands on (not a web address)
  Failed,       // the system's opener could not be started
};

class AddressOpener {
 public:
  virtual ~AddressOpener() = default;
  virtual OpenOutcome open(const std::string& address) = 0;
};

// Headless runs, tests, the driver: nothing is ever opened.
class NullAddressOpener final : public AddressOpener {
 public:
  OpenOutcome open(const std::string&) override { return OpenOutcome::Unavailable; }
};

}  // namespace platform
