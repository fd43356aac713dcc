#include "platform/graphics/particle_effect.hpp"

#include "platform/engine/game_time.hpp"
#include "platform/engine/scheduler.hpp"

namespace platform {

void ParticleEffect::play() {
  if (!isActiveAndEnabled())
    return;
  playing_ = true;
  startedAt_ = time().time();
  lookChanged();
}

void ParticleEffect::stop() {
  playing_ = false;
  lookChanged();
}

double ParticleEffect::elapsed() const {
  return playing_ ? time().time() - startedAt_ : 0.0;
}

RenderLook ParticleEffect::look() const {
  return ParticlesLook{playing_, startedAt_};
}

void ParticleEffect::lookChanged() {
  if (proxy_.isOpen())
    proxy_.update(look());
}

void ParticleEffect::onEnable() {
  proxy_.open(*this, look());
  if (playOnAwake_)
    play();
}

void ParticleEffect::onDisable() {
  stop();
  proxy_.close();
}

void ParticleEffect::onUpdate() {
  if (!playing_ || duration_ <= 0.0)
    return;
  // The same tolerance as timed waits, so an effect of 0.5 s stops on the frame a 0.5 s wait
  // started with it would resume.
  if (elapsed() + Scheduler::kTimeEpsilon < duration_)
    return;
  if (loop_) {
    startedAt_ += duration_;
    lookChanged();
  } else {
    stop();
  }
}

}  // namespace platform
