#pragma once
// Forward declarations of the ad SDK interfaces.

namespace platform {
class AdMediationSdk;
class SplashAdSdk;
struct AdInfo;
struct AdError;
struct AdReward;
struct BannerState;
struct SimulatedAdSettings;
struct SimulatedAdScript;
enum class BannerPosition;
enum class ShowOutcome;
}  // namespace platform
