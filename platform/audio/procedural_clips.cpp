#include "platform/audio/procedural_clips.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: tiny, and the same numbers on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // A value in [-1, 1].
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

std::vector<float> buffer(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f);
}

double timeAt(std::size_t i) {
  return static_cast<double>(i) / kRate;
}

// Scales to the given peak, so every sound sits at a loudness chosen here and not by accident
// of how its parts add up.
void normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples)
    loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f)
    return;
  const float gain = peak / loudest;
  for (float& s : samples)
    s *= gain;
}

// Fades the first and last few milliseconds so a clip never starts or stops with a pop.
void softenEdges(std::vector<float>& samples, double seconds) {
  const auto n = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const auto ramp = static_cast<float>(i) / static_cast<float>(n);
    samples[i] *= ramp;
    samples[samples.size() - 1 - i] *= ramp;
  }
}

AudioClip makeClick() {
  auto s = buffer(0.03);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeAt(i);
    s[i] = static_cast<float>(std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.004));
  }
  softenEdges(s, 0.001);
  normalise(s, 0.5f);
  return AudioClip(std::string(kClickClip), std::move(s));
}

AudioClip makeTypingTick() {
  Noise noise(0x7e57u);
  auto s = buffer(0.015);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeAt(i);
    const double tap = noise.next() * std::exp(-t / 0.002);
    const double ring = 0.4 * std::sin(kTwoPi * 3200.0 * t) * std::exp(-t / 0.003);
    s[i] = static_cast<float>(tap + ring);
  }
  softenEdges(s, 0.0005);
  normalise(s, 0.3f);
  return AudioClip(std::string(kTypingTickClip), std::move(s));
}

AudioClip makeShot() {
  Noise noise(0x5407u);
  auto s = buffer(0.35);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeAt(i);
    const double crack = noise.next() * std::exp(-t / 0.035);
    // A falling thump under the crack gives the shot its body.
    const double thump = 0.8 * std::sin(kTwoPi * (140.0 - 80.0 * t) * t) * std::exp(-t / 0.07);
    s[i] = static_cast<float>(crack + thump);
  }
  softenEdges(s, 0.002);
  normalise(s, 0.8f);
  return AudioClip(std::string(kShotClip), std::move(s));
}

// A gun's report: noise shaped by a crack that decays over `crack` seconds, low-passed by
// `darkness` (0 bright to nearly 1 dull), over a thump falling from `thumpHz`, the whole clip
// `seconds` long. Each gun's noise has its own seed, so no two sound alike even where the
// shapes are close.
struct ShotShape {
  std::string_view name;
  std::uint32_t seed;
  double seconds;
  double crack;
  double darkness;
  double thumpHz;
  double thumpDecay;
  double thumpGain;
  float peak;
};

AudioClip makeGunShot(const ShotShape& shape) {
  Noise noise(shape.seed);
  auto s = buffer(shape.seconds);
  double low = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeAt(i);
    low += (1.0 - shape.darkness) * (noise.next() - low);
    const double crack = low * std::exp(-t / shape.crack);
    const double fall = shape.thumpHz * (1.0 - 0.5 * t / shape.seconds);
    const double thump =
        shape.thumpGain * std::sin(kTwoPi * fall * t) * std::exp(-t / shape.thumpDecay);
    s[i] = static_cast<float>(crack + thump);
  }
  softenEdges(s, 0.002);
  normalise(s, shape.peak);
  return AudioClip(std::string(shape.name), std::move(s));
}

constexpr std::array<ShotShape, 5> kGunShots = {{
    {kCarbineShotClip, 0xca7b1u, 0.32, 0.030, 0.35, 150.0, 0.060, 0.8, 0.75f},
    {kSmgShotClip, 0x5a61u, 0.16, 0.014, 0.15, 210.0, 0.025, 0.5, 0.6f},
    {kRifleShotClip, 0x21f1eu, 0.40, 0.040, 0.10, 120.0, 0.080, 0.9, 0.85f},
    {kLmgShotClip, 0x1a9u, 0.36, 0.030, 0.55, 90.0, 0.090, 1.2, 0.85f},
    {kSniperShotClip, 0x5a19e7u, 1.10, 0.090, 0.45, 65.0, 0.300, 1.4, 0.95f},
}};

// A magazine out and a magazine in: two metal clicks, the second heavier, a third of a second
// apart, over a short slide of noise.
AudioClip makeReload() {
  Noise noise(0x7e10du);
  auto s = buffer(0.55);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeAt(i);
    double v = 0.0;
    for (const auto& [at, hz, gain] :
         {std::tuple{0.02, 2400.0, 0.6}, std::tuple{0.36, 1500.0, 1.0}}) {
      if (t >= at) {
        const double k = t - at;
        v += gain * (std::sin(kTwoPi * hz * k) + 0.6 * noise.next()) * std::exp(-k / 0.012);
      }
    }
    if (t > 0.08 && t < 0.3)
      v += 0.08 * noise.next() * std::sin(std::numbers::pi * (t - 0.08) / 0.22);
    s[i] = static_cast<float>(v);
  }
  softenEdges(s, 0.001);
  normalise(s, 0.6f);
  return AudioClip(std::string(kReloadClip), std::move(s));
}

AudioClip makeExplosion() {
  Noise noise(0xb00bu);
  auto s = buffer(1.6);
  double rumble = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeAt(i);
    // Low-passed noise is the roar; a slow sine under it is the rumble of the ground.
    rumble += 0.06 * (noise.next() - rumble);
    const double envelope = std::min(1.0, t / 0.008) * std::exp(-t / 0.45);
    const double ground = 0.3 * std::sin(kTwoPi * 45.0 * t) * std::exp(-t / 0.6);
    s[i] = static_cast<float>((4.0 * rumble + ground) * envelope);
  }
  softenEdges(s, 0.01);
  normalise(s, 0.9f);
  return AudioClip(std::string(kExplosionClip), std::move(s));
}

double noteFrequency(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A triangle wave that starts at 0, softer on the ear than a square and richer than a sine.
double triangle(double phase) {
  return 2.0 / std::numbers::pi * std::asin(std::sin(kTwoPi * phase));
}

// Adds one note; it rises in 5 ms, decays, and falls to exactly 0 by its end, so notes (and
// the loop seam) never click.
void addNote(std::vector<float>& s, double start, double length, double frequency, double gain,
             bool useTriangle) {
  const auto first = static_cast<std::size_t>(std::lround(start * kRate));
  const auto count = static_cast<std::size_t>(std::lround(length * kRate));
  for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double attack = std::min(1.0, t / 0.005);
    const double release = std::min(1.0, (length - t) / 0.02);
    const double envelope = attack * release * std::exp(-t / (length * 0.6));
    const double phase = frequency * t;
    const double wave = useTriangle ? triangle(phase) : std::sin(kTwoPi * phase);
    s[first + k] += static_cast<float>(gain * envelope * wave);
  }
}

AudioClip makeMusicLoop() {
  // Sixteen eighth notes at 120 beats a minute over a bass in half notes: four seconds, in
  // A minor pentatonic so any two notes sit well together.
  constexpr double kStep = 0.25;
  constexpr std::array<int, 16> kMelody = {0, 3, 5, 7, 10, 7, 5, 3, 0, 3, 7, 12, 10, 7, 5, 3};
  constexpr std::array<int, 8> kBass = {-24, -24, -17, -17, -21, -21, -19, -17};
  auto s = buffer(kStep * kMelody.size());
  for (std::size_t i = 0; i < kMelody.size(); ++i)
    addNote(s, kStep * static_cast<double>(i), kStep, noteFrequency(kMelody[i]), 0.5, true);
  for (std::size_t i = 0; i < kBass.size(); ++i)
    addNote(s, 2 * kStep * static_cast<double>(i), 2 * kStep, noteFrequency(kBass[i]), 0.6, false);
  normalise(s, 0.5f);
  return AudioClip(std::string(kMusicLoopClip), std::move(s));
}

}  // namespace

std::optional<AudioClip> makeProceduralClip(std::string_view name) {
  if (name == kClickClip)
    return makeClick();
  if (name == kShotClip)
    return makeShot();
  if (name == kExplosionClip)
    return makeExplosion();
  if (name == kTypingTickClip)
    return makeTypingTick();
  if (name == kMusicLoopClip)
    return makeMusicLoop();
  if (name == kReloadClip)
    return makeReload();
  for (const ShotShape& shape : kGunShots) {
    if (name == shape.name)
      return makeGunShot(shape);
  }
  return std::nullopt;
}

AudioClipPtr sharedProceduralClip(std::string_view name) {
  static std::mutex mutex;
  static std::array<AudioClipPtr, kProceduralClipNames.size()> made;
  for (std::size_t i = 0; i < kProceduralClipNames.size(); ++i) {
    if (kProceduralClipNames[i] != name)
      continue;
    std::lock_guard lock(mutex);
    if (!made[i])
      made[i] = std::make_shared<const AudioClip>(*makeProceduralClip(name));
    return made[i];
  }
  return nullptr;
}

}  // namespace platform
