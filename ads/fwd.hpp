#pragma once
// Forward declarations of the ad manager and its test screen.

namespace game {
class AdMediationManager;
class SampleScene;
class Nyx_AdsManager;
}  // namespace game
