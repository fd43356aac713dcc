#include "platform/ads/splash_ad_sdk.hpp"

#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"

namespace platform {

bool SplashAdSdk::showSplash() {
  ++requests_;
  if (setUp_) return false;
  setUp_ = true;
  if (appIdSource_) appId_ = appIdSource_();
  if (appId_.empty()) engine_.log().error("Splash ad SDK set up without an application id");
  ++shown_;
  remaining_ = showSeconds;
  return true;
}

void SplashAdSdk::lateFrame() {
  if (remaining_ > 0.0) remaining_ -= engine_.time().unscaledDeltaTime();
}

}  // namespace platform
