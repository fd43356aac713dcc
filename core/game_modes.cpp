/*
 * Ties a mode number to its stored choice, its mission screen and its counter in a save record.
 * The chosen number lives in the preference store, while the mode index lives in the engine's
 * process context; neither updates the other. A stored number is not range-checked, and 0 means no
 * choice, so callers must be ready for an empty screen or a null counter.
 */
#include "core/game_modes.hpp"

#include "core/nyx_save_data.hpp"
#include "core/preference_access.hpp"
#include "core/scenes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

namespace {

struct ModeIndexState {
  int index = 0;
};

bool isMode(int mode) {
  return mode >= kFirstMode && mode <= kLastMode;
}

}  // namespace

int modeNumber() {
  return preferenceStore().getInt(kModeSimpleKey, 0);
}

void setModeNumber(int mode) {
  platform::PreferenceStore& store = preferenceStore();
  store.setInt(kModeSimpleKey, mode);
  store.flush();
}

// Returns a reference into the process context, so assigning to the result changes the index for
// the whole run.
int& modeIndex() {
  return platform::Engine::current().context().get<ModeIndexState>().index;
}

std::string modeKey(int digit) {
  return "Mode" + std::to_string(digit);
}

int modeKeyValue(int digit) {
  // Mode 5 has no key, so digit 5 also ends here.
  if (digit < kFirstModeKeyDigit || digit > kLastModeKeyDigit) {
    platform::Engine::current().log().error("There is no mode key " + modeKey(digit) +
                                            "; reading it as 0");
    return 0;
  }
  return preferenceStore().getInt(modeKey(digit), 0);
}

std::optional<Scenes> levelSelectionScene(int mode) {
  switch (mode) {
    case 1:
      return Scenes::SelectionFree;
    case 2:
      return Scenes::SelectionSimple;
    case 3:
      return Scenes::SelectionKiller;
    case 4:
      return Scenes::SelectionHard;
    case 5:
      return Scenes::SelectionExpert;
    default:
      return std::nullopt;
  }
}

int* unlockedLevels(Nyx_SaveData& record, int mode) {
  if (!isMode(mode))
    return nullptr;
  // Modes 4 and 5 are the other way round from the record's declaration order.
  int* const counts[] = {&record.FreeSimple, &record.simpleLevels, &record.killerLevels,
                         &record.hardCoreLevels, &record.expertLevels};
  // The check above keeps the index within 0 to 4: mode 4 reads counts[3], hardCoreLevels. The
  // pointer aims into `record` and must not outlive it.
  return counts[mode - kFirstMode];
}

}  // namespace game
