/*
 * Prepares the save record once per run, using the run state's initialized flag as the guard.
 */
#include "core/first_use.hpp"

#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"

namespace game {

bool initializeRunOnce() {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  if (run.initialized)
    return false;
  // Replaces the whole record, so values put there before this first call are lost.
  Nyx_SaveData::Instance() = Nyx_SaveData();
  Nyx_LoadSaved::LoadProgress();
  run.initialized = true;
  return true;
}

}  // namespace game
