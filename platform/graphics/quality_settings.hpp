#pragma once
// The graphics quality of the run: the preset in use, real-time shadows and vertical sync. The
// settings panel sets it, the front end reads it, and it lasts across scene loads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Log;

// One step of the quality ladder.
struct QualityPreset {
  std::string name;
  // Multisample anti-aliasing samples (0 = off). The expensive part of a switch: changing it
  // means rebuilding the frame buffers.
  int antiAliasing = 0;
};

enum class ShadowMode : std::uint8_t { Disabled, All };
enum class ShadowResolution : std::uint8_t { Low, Medium, High, VeryHigh };

class QualitySettings {
 public:
  // Phones start in the middle of the ladder.
  static constexpr int kDefaultLevel = 2;
  static constexpr int kMaxVSyncCount = 2;

  explicit QualitySettings(Log& log);

  // From "Very Low" (0) to "Ultra" (5).
  const std::vector<QualityPreset>& presets() const { return presets_; }
  std::vector<std::string> names() const;
  int qualityLevel() const { return level_; }
  const QualityPreset& currentPreset() const { return presets_[static_cast<std::size_t>(level_)]; }

  // Switches to the preset at `index`. An index outside the ladder is an error line and changes
  // nothing: guessing the nearest preset could put a phone on the heaviest one. Without the
  // expensive changes the anti-aliasing in effect stays as it was (so a switch mid-game does
  // not stall a frame); the next switch that applies them catches up.
  bool setQualityLevel(int index, bool applyExpensiveChanges = true);
  // Whether the last accepted switch applied the expensive changes; false before any switch.
  bool lastSwitchAppliedExpensiveChanges() const { return lastSwitchExpensive_; }
  // Anti-aliasing samples in effect, which can lag the preset after a cheap switch.
  int antiAliasing() const { return antiAliasing_; }

  ShadowMode shadows() const { return shadows_; }
  void setShadows(ShadowMode mode) { shadows_ = mode; }
  ShadowResolution shadowResolution() const { return shadowResolution_; }
  void setShadowResolution(ShadowResolution resolution) { shadowResolution_ = resolution; }

  // Display refreshes to wait for per frame: 0 (no vertical sync) to 2; other counts are
  // clamped into that range, since the settings panel passes its value on unchecked.
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int count);

 private:
  Log& log_;
  std::vector<QualityPreset> presets_;
  int level_ = kDefaultLevel;
  int antiAliasing_ = 0;
  bool lastSwitchExpensive_ = false;
  ShadowMode shadows_ = ShadowMode::All;
  ShadowResolution shadowResolution_ = ShadowResolution::Medium;
  int vSyncCount_ = 1;
};

}  // namespace platform
