/*
 * At quit the save is written first, then the preferences; a failure of one does not skip the
 * other, but either makes the result false.
 */
#include "core/save_on_quit.hpp"

#include "core/nyx_load_saved.hpp"
#include "core/preference_access.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

bool saveHeldBackState(platform::Engine& engine) {
  bool saved = Nyx_LoadSaved::SaveHeldBackProgress();
  // Without an opened store, the save alone decides the result.
  if (platform::PreferenceStore* store = openedPreferenceStore(engine)) {
    if (!store->flushBeforeQuit()) {
      saved = false;
      engine.log().error("Quitting without the latest preference changes: " +
                         store->file().string() + " could not take them");
    }
  }
  return saved;
}

}  // namespace game
