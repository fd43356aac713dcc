#pragma once
// The first-use step every screen controller runs when its scene starts: the first one of a run
// makes the shared save record with the new-save values, loads the save file into it and marks
// the run state initialized; the others find it done and skip it, so the file is read once.

namespace game {

// True when this call did the loading.
bool initializeRunOnce();

}  // namespace game
