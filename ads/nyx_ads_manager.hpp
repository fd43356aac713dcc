#pragma once
// The framework's own ad entry points. The game shows its ads through the ad manager; these stay
// as empty calls so framework code that names them still builds and runs.

#include <string>

namespace game {

class Nyx_AdsManager {
 public:
  Nyx_AdsManager() = delete;

  static void ShowAdvertisement(int adSequenceID, const std::string& sceneName);
  static void ShowBanner();
  static void HideBanner();
};

}  // namespace game
