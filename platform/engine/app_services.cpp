#include "platform/engine/app_services.hpp"

#include <cstdlib>

namespace platform {

std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& given) {
  if (given && !given->empty())
    return *given;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "paradrop";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "paradrop";
  }
  return std::filesystem::current_path() / ".paradrop";
}

void AppServices::openAddress(const std::string& address) {
  opened_.push_back(address);
  if (opener_)
    opener_->open(address);
}

}  // namespace platform
