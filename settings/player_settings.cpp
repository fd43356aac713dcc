/*
 * Moves player settings between the preference store, which holds whole numbers, and the engine's
 * systems, which take floats, ints and flags. The stored functions read and check a value without
 * writing the correction back. The store functions bring a value into range, write and flush it,
 * and leave the running engine untouched. The apply functions set an engine system and write
 * nothing, so changing a setting takes a store and an apply. Where the store function returns a
 * number, that is the one to apply, since rounding can make it differ from the argument.
 */
#include "settings/player_settings.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/preference_access.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/frame_pacer.hpp"
#include "platform/engine/log.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

namespace {

// An int, so the divisions by it cast the other side to float first: 50 gives 0.5, where
// whole-number division would give 0.
constexpr int kPercent = 100;

platform::Log& gameLog() {
  return platform::Engine::current().log();
}

// The stored whole number under `key`, clamped into [low, high] with a line when it is outside.
int storedInRange(std::string_view key, int fallback, int low, int high) {
  // The fallback is not used for a bad value, which goes to the nearer bound: with 10 to 300, a
  // stored 500 reads as 300.
  const int value = preferenceStore().getInt(key, fallback);
  const int clamped = std::clamp(value, low, high);
  if (clamped != value) {
    gameLog().error("Preference " + std::string(key) + " holds " + std::to_string(value) +
                    ", outside " + std::to_string(low) + " to " + std::to_string(high) +
                    "; using " + std::to_string(clamped));
  }
  return clamped;
}

void keep(std::string_view key, int value) {
  platform::PreferenceStore& store = preferenceStore();
  store.setInt(key, value);
  store.flush();
}

// Serves the render scale as well. Rounds to the nearest hundredth instead of cutting off, so
// 0.999 becomes 100, not 99. NaN has no usable result here, so input from callers goes through
// clampOr first.
int toPercent(float sensitivity) {
  return static_cast<int>(std::lround(sensitivity * kPercent));
}

// NaN compares false with both bounds, so std::clamp alone would hand it on to the conversion to
// int. Infinities need no such case: they end at a bound.
float clampOr(float value, float low, float high, float fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

float storedAimSensitivity() {
  return static_cast<float>(storedInRange(kAimSensitivityKey, toPercent(kDefaultAimSensitivity),
                                          toPercent(kMinAimSensitivity),
                                          toPercent(kMaxAimSensitivity))) /
         kPercent;
}

// Stored in degrees without scaling. The casts lose nothing while the limits and the default are
// whole numbers.
float storedFieldOfView() {
  return static_cast<float>(storedInRange(
      kFieldOfViewKey, static_cast<int>(kDefaultPlayerFieldOfView),
      static_cast<int>(kMinPlayerFieldOfView), static_cast<int>(kMaxPlayerFieldOfView)));
}

float storedRenderScale() {
  return static_cast<float>(storedInRange(kRenderScaleKey, toPercent(kDefaultRenderScale),
                                          toPercent(kMinRenderScale), toPercent(kMaxRenderScale))) /
         kPercent;
}

int storedFrameRateCap() {
  const int cap = preferenceStore().getInt(kFrameRateCapKey, kDefaultFrameRateCap);
  // A lookup instead of a clamp, because the options are separate values: 45 lies between 30 and
  // 60 but is not offered, so it reads as 60.
  if (frameRateCapIndex(cap) < 0) {
    gameLog().error("Preference " + std::string(kFrameRateCapKey) + " holds " +
                    std::to_string(cap) + ", which is not 30, 60 or 0 (unlimited); using " +
                    std::to_string(kDefaultFrameRateCap));
    return kDefaultFrameRateCap;
  }
  return cap;
}

bool storedInvertLook() {
  const int value = preferenceStore().getInt(kInvertLookKey, 0);
  if (value != 0 && value != 1) {
    gameLog().error("Preference " + std::string(kInvertLookKey) + " holds " +
                    std::to_string(value) + ", which is neither 0 nor 1; using 0 (not inverted)");
    return false;
  }
  return value == 1;
}

void storeInvertLook(bool inverted) {
  keep(kInvertLookKey, inverted ? 1 : 0);
}

float storeAimSensitivity(float sensitivity) {
  const float kept =
      clampOr(sensitivity, kMinAimSensitivity, kMaxAimSensitivity, kDefaultAimSensitivity);
  // The result is computed back from this whole number, so 1.234 is kept as 123 and returned as
  // 1.23, the same value a later read gives.
  const int percent = toPercent(kept);
  keep(kAimSensitivityKey, percent);
  return static_cast<float>(percent) / kPercent;
}

float storeFieldOfView(float degrees) {
  // Rounding after the clamp cannot leave the range, as both limits are whole: 89.6 becomes 90,
  // and 72.5 becomes 73.
  const float kept = std::round(
      clampOr(degrees, kMinPlayerFieldOfView, kMaxPlayerFieldOfView, kDefaultPlayerFieldOfView));
  keep(kFieldOfViewKey, static_cast<int>(kept));
  return kept;
}

float storeRenderScale(float scale) {
  const int percent =
      toPercent(clampOr(scale, kMinRenderScale, kMaxRenderScale, kDefaultRenderScale));
  keep(kRenderScaleKey, percent);
  return static_cast<float>(percent) / kPercent;
}

int storeFrameRateCapIndex(int index) {
  // Checked while still signed, since -1 cast to std::size_t would become a huge index.
  if (index < 0 || index >= static_cast<int>(kFrameRateCaps.size())) {
    gameLog().error("There is no frame-rate option " + std::to_string(index) +
                    "; the frame-rate cap stays as it was");
    // Not a cap to apply: callers have to tell it from 0, which is the valid unlimited option.
    return -1;
  }
  const int cap = kFrameRateCaps[static_cast<std::size_t>(index)];
  keep(kFrameRateCapKey, cap);
  return cap;
}

// Also the validity test for storedFrameRateCap. 0 is found like the others, at index 2, so only a
// negative result means no match.
int frameRateCapIndex(int framesPerSecond) {
  const auto it = std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), framesPerSecond);
  return it == kFrameRateCaps.end() ? -1 : static_cast<int>(it - kFrameRateCaps.begin());
}

void applyAimSensitivity(platform::Engine& engine, float sensitivity) {
  engine.system<platform::Input>().setAimSensitivity(sensitivity);
}

void applyInvertLook(platform::Engine& engine, bool inverted) {
  engine.system<platform::Input>().setInvertLook(inverted);
}

void applyFieldOfView(platform::Engine& engine, float degrees) {
  engine.system<platform::GraphicsSettings>().setPlayerFieldOfView(degrees);
}

void applyFrameRateCap(platform::Engine& engine, int framesPerSecond) {
  engine.system<platform::FramePacer>().setTargetFrameRate(framesPerSecond);
}

void applyRenderScale(platform::Engine& engine, float scale) {
  engine.system<platform::GraphicsSettings>().setRenderScale(scale);
}

// Each value is checked by its stored function before it reaches the engine. A new setting needs
// its own line here to be picked up with the rest.
void applyStoredPlayerSettings(platform::Engine& engine) {
  applyAimSensitivity(engine, storedAimSensitivity());
  applyInvertLook(engine, storedInvertLook());
  applyFieldOfView(engine, storedFieldOfView());
  applyFrameRateCap(engine, storedFrameRateCap());
  applyRenderScale(engine, storedRenderScale());
}

}  // namespace game
