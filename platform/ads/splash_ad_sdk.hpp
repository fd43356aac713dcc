#pragma once
// The second ad network's SDK: one splash ad per run. On the first request it sets itself up
// with an application id it asks for then; later requests do nothing.

#include <functional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

class SplashAdSdk : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kSplashAds;
  explicit SplashAdSdk(Engine& engine) : engine_(engine) {}

  // Where the SDK reads its application id on its first request.
  void setAppIdSource(std::function<std::string()> source) { appIdSource_ = std::move(source); }
  // Shows the splash the first time it is asked; returns whether this call showed it.
  bool showSplash();

  bool isSetUp() const { return setUp_; }
  bool hasAppId() const { return !appId_.empty(); }
  int timesShown() const { return shown_; }
  int requests() const { return requests_; }
  // True while the splash covers the screen, `showSeconds` of unscaled time from the request.
  bool isShowing() const { return showing_; }
  double showSeconds = 2.0;

 private:
  Routine cover();

  Engine& engine_;
  std::function<std::string()> appIdSource_;
  std::string appId_;
  bool setUp_ = false;
  int shown_ = 0;
  int requests_ = 0;
  bool showing_ = false;
};

}  // namespace platform
