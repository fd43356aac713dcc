/*
 * Holds a six-step preset ladder and tracks the anti-aliasing in effect apart from the selected
 * level, so the two can differ after a switch without expensive changes.
 */
#include "platform/graphics/quality_settings.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/log.hpp"

namespace platform {

QualitySettings::QualitySettings(Log& log)
    : log_(log), presets_{{"Very Low", 0}, {"Low", 0},       {"Medium", 0},
                          {"High", 2},     {"Very High", 4}, {"Ultra", 8}} {
  // Members are initialised before this body runs, so level_ already holds kDefaultLevel (2) and
  // this copies Medium's 0.
  antiAliasing_ = currentPreset().antiAliasing;
}

std::vector<std::string> QualitySettings::names() const {
  std::vector<std::string> out;
  out.reserve(presets_.size());
  for (const auto& p : presets_)
    out.push_back(p.name);
  return out;
}

bool QualitySettings::setQualityLevel(int index, bool applyExpensiveChanges) {
  const int last = static_cast<int>(presets_.size()) - 1;
  if (index < 0 || index > last) {
    log_.error("Quality level " + std::to_string(index) + " is not between 0 and " +
               std::to_string(last) + "; the quality stays at " + std::to_string(level_));
    return false;
  }
  // level_ has to change first because currentPreset() indexes with it: an expensive switch to 5
  // then copies 8.
  level_ = index;
  lastSwitchExpensive_ = applyExpensiveChanges;
  if (applyExpensiveChanges)
    antiAliasing_ = currentPreset().antiAliasing;
  return true;
}

void QualitySettings::setVSyncCount(int count) {
  vSyncCount_ = std::clamp(count, 0, kMaxVSyncCount);
}

}  // namespace platform
