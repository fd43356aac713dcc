#include "core/save_on_quit.hpp"

#include "core/nyx_load_saved.hpp"
#include "core/preference_access.hpp"
#include "platform/engine/engine.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

bool saveHeldBackState(platform::Engine& engine) {
  bool saved = Nyx_LoadSaved::SaveHeldBackProgress();
  // A store that cannot take its changes now has said so already, and tries once more as it
  // closes with the engine, which has the last word on whether they were lost.
  if (platform::PreferenceStore* store = openedPreferenceStore(engine))
    saved = store->flushBeforeQuit() && saved;
  return saved;
}

}  // namespace game
