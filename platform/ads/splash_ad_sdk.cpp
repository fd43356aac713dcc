/*
 * Counts every request, but only the first reads the application id and starts the cover routine;
 * an empty id is logged and the splash still runs.
 */
#include "platform/ads/splash_ad_sdk.hpp"

#include "platform/engine/log.hpp"

namespace platform {

bool SplashAdSdk::showSplash() {
  ++requests_;
  if (setUp_)
    return false;
  setUp_ = true;
  if (appIdSource_)
    appId_ = appIdSource_();
  if (appId_.empty())
    engine_.log().error("Splash ad SDK set up without an application id");
  ++shown_;
  startRoutine(cover(), Clock::Unscaled);
  return true;
}

Routine SplashAdSdk::cover() {
  showing_ = true;
  co_await seconds(showSeconds);
  showing_ = false;
}

}  // namespace platform
