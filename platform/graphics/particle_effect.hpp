#pragma once
// Whether a particle effect is playing; the particles themselves belong to the front end. Game
// code plays and stops it; it can start by itself when its object becomes active, and a
// non-looping effect with a duration stops by itself once it has played that long. Seen through
// its proxy in the render world.

#include "platform/engine/component.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;

  // Starts the effect, or starts it over when it is already playing. An effect whose object is
  // inactive (or that is disabled) cannot be seen, so it cannot play: the call is ignored.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Game time since the effect last started; 0 while stopped.
  double elapsed() const;

  // Plays each time the effect becomes active and enabled (on by default); an effect that
  // becomes inactive or disabled always stops.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Seconds of game time after which a non-looping effect stops by itself, so a pause (time
  // scale 0) holds it too. 0 (the default) or less means no duration: it plays until stopped.
  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds; }

  // A looping effect starts its cycle over instead of stopping when the duration is up.
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }

  // None while the effect is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  RenderLook look() const;
  void lookChanged();

  bool playing_ = false;
  bool playOnAwake_ = true;
  bool loop_ = false;
  double duration_ = 0.0;
  double startedAt_ = 0.0;  // game time of the last start
  RenderProxyHandle proxy_;
};

}  // namespace platform
