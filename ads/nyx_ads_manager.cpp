/*
 * Gives three static ad calls empty bodies, so calling them does nothing.
 */
#include "ads/nyx_ads_manager.hpp"

namespace game {

void Nyx_AdsManager::ShowAdvertisement(int /*adSequenceID*/, const std::string& /*sceneName*/) {}

void Nyx_AdsManager::ShowBanner() {}

void Nyx_AdsManager::HideBanner() {}

}  // namespace game
