#pragma once
// One backend of the ad-mediation SDK, as a platform backend would be: the simulated network in
// tests and headless runs, a phone's own SDK in a phone build. The SDK (what the game calls)
// hands it every request; it answers through the SDK's notifications, always from the frame
// loop and never from inside a request.

#include <string>

namespace platform {

struct AdNotifications;

enum class AdFormat { Interstitial, Rewarded };

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // Where the answers go; set by the SDK before any request.
  virtual void attach(AdNotifications& notifications) = 0;
  // The key belongs to the account: a backend never writes it to the log.
  virtual void initialize(const std::string& sdkKey) = 0;
  virtual void load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool isReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void show(AdFormat format, const std::string& adUnitId) = 0;
  // True while an ad covers the screen.
  virtual bool isShowing() const = 0;
};

}  // namespace platform
