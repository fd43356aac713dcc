#pragma once
// Forward declarations of the ad SDK interfaces.

namespace platform {
class AdMediationSdk;
class AdNetwork;
class SimulatedAdNetwork;
class SplashAdSdk;
struct AdNotifications;
struct AdInfo;
struct AdError;
struct AdReward;
struct BannerState;
struct SimulatedAdSettings;
struct SimulatedAdScript;
enum class BannerPosition;
enum class ShowOutcome;
enum class AdFormat;
}  // namespace platform
