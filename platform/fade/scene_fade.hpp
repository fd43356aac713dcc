#pragma once
// Changes to a named scene behind a full-screen cover: the screen fades out under the rising
// cover, the scene loads once it is fully covered, and the new scene fades in as the cover lifts.
// The front end draws the cover at opacity(); how it looks is its business.

#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

enum class FadePhase : std::uint8_t {
  Idle,        // nothing covers the screen
  Covering,    // opacity rising from 0 to 1
  Loading,     // fully covered, the scene load has been asked for
  Uncovering,  // the new scene is in; opacity falling from 1 to 0
};

// An engine-wide service rather than a scene object, so the scene change it triggers cannot
// unload it and no scene lookup ever finds it. The fade is one routine of the system on unscaled
// time: a fade out of a paused game (time scale 0) still completes.
class SceneFade : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kFade;
  static constexpr double kDefaultFadeOutSeconds = 0.5;
  static constexpr double kDefaultFadeInSeconds = 0.5;

  explicit SceneFade(Engine& engine) : engine_(engine) {}

  // Game code's entry point: fades to `sceneName` with the engine's fade, made on first use.
  static bool changeScene(Engine& engine, std::string sceneName);

  // Starts a fade to `sceneName`; true when it started.
  // - A name missing from the scene catalogue is an error line and nothing starts, so a bad name
  //   never leaves the screen covered.
  // - While a fade is covering or loading, the scene change is already under way: a second
  //   request (a double tap) is an information line and is ignored.
  // - While the cover is lifting off a new scene, a request is taken: the cover turns round and
  //   rises from where it is.
  bool fadeTo(std::string sceneName);

  // Seconds of unscaled time to cover the screen, and to uncover it; negative counts as 0 (the
  // change then happens with no visible ramp).
  double fadeOutSeconds() const { return fadeOutSeconds_; }
  void setFadeOutSeconds(double seconds) { fadeOutSeconds_ = seconds > 0.0 ? seconds : 0.0; }
  double fadeInSeconds() const { return fadeInSeconds_; }
  void setFadeInSeconds(double seconds) { fadeInSeconds_ = seconds > 0.0 ? seconds : 0.0; }

  // How much of the screen the cover hides this frame, 0 (clear) to 1 (covered).
  float opacity() const { return opacity_; }
  FadePhase phase() const { return phase_; }
  bool isFading() const { return phase_ != FadePhase::Idle; }
  // The scene of the fade under way, or of the last one.
  const std::string& targetScene() const { return target_; }

 private:
  // The whole fade, one step per phase: cover from `fromOpacity`, load, uncover.
  Routine fade(double fromOpacity);
  bool requestLoad();
  bool loadArrived() const;
  double now() const;

  Engine& engine_;
  double fadeOutSeconds_ = kDefaultFadeOutSeconds;
  double fadeInSeconds_ = kDefaultFadeInSeconds;
  FadePhase phase_ = FadePhase::Idle;
  float opacity_ = 0.0f;
  std::string target_;
  // The active scene when the load was asked for; a different one means the new scene is in.
  int sceneBeforeLoad_ = 0;
};

}  // namespace platform
