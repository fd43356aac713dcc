#pragma once
// The desktop's address opener: hands a web address to `xdg-open`, which opens it in the
// player's browser. The program is started directly with a fixed argument list (the address as
// its one argument, never through a shell), its input and output on /dev/null so nothing it says
// reaches a driver's reply stream, and it is never waited for; children that have finished are
// reaped at the next open and when the opener goes.
//
// Only http and https addresses without control characters are handed on: the game opens web
// pages, and anything else (a word starting with '-', a local path) could be taken by the opener
// for an option or a file.

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/engine/address_opener.hpp"

namespace app {

class DesktopAddressOpener final : public platform::AddressOpener {
 public:
  // `program` is looked up in PATH when it has no slash; tests pass one of their own.
  explicit DesktopAddressOpener(std::string program = "xdg-open");
  ~DesktopAddressOpener() override;
  DesktopAddressOpener(const DesktopAddressOpener&) = delete;
  DesktopAddressOpener& operator=(const DesktopAddressOpener&) = delete;

  platform::OpenOutcome open(const std::string& address) override;

  // Whether the opener hands `address` on at all.
  static bool isWebAddress(const std::string& address);

 private:
  void reapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace app
