#include "core/nyx_load_saved.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/save_file.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/file_aside.hpp"
#include "platform/storage/file_io.hpp"
#include "platform/storage/sha256.hpp"

namespace game {

namespace {

platform::Log& gameLog() {
  return platform::Engine::current().log();
}

std::string describe(const SaveFileCheck& check) {
  std::string reason = check.problems.empty() ? "unknown reason" : check.problems.front();
  if (check.problems.size() > 1)
    reason += " (and " + std::to_string(check.problems.size() - 1) + " more problems)";
  return reason;
}

bool isSymlink(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored));
}

// Keeps the file that is about to be replaced, so a player's progress can still be recovered by
// hand. A copy leaves the file where it is for the reset to replace; when no copy can be written
// (a full disk) moving it aside still works, as a rename needs no space. A link is moved, never
// followed, so whatever it points at is not copied into the data folder; a file far too large
// for a save (or a folder where the save belongs) is moved too, rather than read whole. False when
// nothing worked.
bool keepRejectedFile(const std::string& path, const SaveFileCheck& check) {
  std::optional<std::filesystem::path> kept;
  if (!check.keepByMoving && !isSymlink(path))
    kept = platform::copyFileAside(path, platform::kDamagedLabel, gameLog());
  if (!kept)
    kept = platform::moveFileAside(path, platform::kDamagedLabel, {}, gameLog());
  if (!kept) {
    gameLog().error("Save file " + path + " failed its check (" + describe(check) +
                    ") and could not be kept; leaving it in place and never writing it in this "
                    "run");
    return false;
  }
  gameLog().info("Save file " + path + " failed its check (" + describe(check) + "); kept it as " +
                 kept->string());
  return true;
}

platform::FileSystemFaults faultsOf(platform::Engine& engine) {
  const auto* faults = engine.context().find<SaveFileFaults>();
  return faults ? faults->faults : platform::FileSystemFaults{};
}

// A new save in memory, with its hash, for a run that cannot use the file.
void playOnFromANewSave(std::optional<Nyx_SaveData>& shared) {
  shared = Nyx_SaveData();
  shared->hashOfSaveData = saveRecordHash(*shared);
}

}  // namespace

std::string Nyx_LoadSaved::GetSavePath() {
  return (platform::Engine::current().app().dataFolder() / kSaveFileName).string();
}

Nyx_SaveData Nyx_LoadSaved::SaveObjectCreator() {
  const auto& shared = Nyx_SaveData::Instance();
  return shared ? withoutHash(*shared) : Nyx_SaveData();
}

std::string Nyx_LoadSaved::SaveObjectJSON() {
  return saveRecordText(SaveObjectCreator());
}

std::string Nyx_LoadSaved::HashGenerator(const std::string& saveContent) {
  return platform::sha256Hex(saveContent);
}

void Nyx_LoadSaved::SaveProgress() {
  platform::Engine& engine = platform::Engine::current();
  auto& shared = Nyx_SaveData::Instance();
  if (!shared) {
    // Writing new-save values here would replace the player's file before it was ever loaded.
    engine.log().error("Progress was not saved: the save record has not been made yet");
    return;
  }
  const std::string hash = HashGenerator(SaveObjectJSON());
  if (hash.empty()) {
    engine.log().error("Progress was not saved: its hash could not be computed");
    return;
  }
  Nyx_SaveData stamped = *shared;
  stamped.hashOfSaveData = hash;

  const std::filesystem::path path = GetSavePath();
  SaveFileGuard& guard = engine.context().get<SaveFileGuard>();
  if (guard.neverWrite) {
    shared->hashOfSaveData = hash;
    if (!guard.reportedNeverWrite) {
      guard.reportedNeverWrite = true;
      engine.log().error("Progress is not saved to " + path.string() +
                         " in this run: the file there could not be read or kept aside, so it "
                         "is never written over");
    }
    return;
  }
  std::error_code ignored;  // a folder that cannot be made fails the write, which says so
  std::filesystem::create_directories(path.parent_path(), ignored);
  const platform::FileWriter writer(engine.log(), faultsOf(engine));
  if (!writer.writeAtomic(path, saveRecordText(stamped))) {
    guard.unsaved = true;
    engine.log().error("Progress could not be saved to " + path.string() +
                       "; it stays in memory and the next save tries again");
    return;
  }
  guard.unsaved = false;
  shared->hashOfSaveData = hash;
}

bool Nyx_LoadSaved::SaveHeldBackProgress() {
  platform::Engine& engine = platform::Engine::current();
  const SaveFileGuard* guard = engine.context().find<SaveFileGuard>();
  if (guard == nullptr || !guard->unsaved || guard->neverWrite || !Nyx_SaveData::Instance())
    return true;
  SaveProgress();
  return !engine.context().get<SaveFileGuard>().unsaved;
}

void Nyx_LoadSaved::LoadProgress() {
  auto& shared = Nyx_SaveData::Instance();
  // The first scene makes the record before loading; a load without one starts from a new save
  // rather than fail.
  if (!shared)
    shared.emplace();
  platform::Engine& engine = platform::Engine::current();
  const std::string path = GetSavePath();
  platform::removeStaleTemporaryFiles(engine.app().dataFolder(), gameLog());
  SaveFileCheck check = checkSaveFile(path, *shared, faultsOf(engine));
  switch (check.state) {
    case SaveFileState::Missing:
      gameLog().info(std::string(kNewGameLine) + path);
      SaveProgress();
      return;
    case SaveFileState::Valid:
      // The next save writes the values as the game reads them; until then the file stays.
      for (const std::string& correction : check.corrections)
        gameLog().warn("Save file " + path + ": " + correction);
      shared = std::move(check.record);
      return;
    case SaveFileState::Unreadable:
      // Nothing says the file is bad, only that it could not be read now: it stays exactly as it
      // is for the next run, and this one plays on without touching it.
      engine.context().get<SaveFileGuard>().neverWrite = true;
      playOnFromANewSave(shared);
      gameLog().error("Save file " + path + " could not be read (" + describe(check) +
                      "); it is left as it is, and this run plays on from a new game in memory "
                      "without writing over it");
      return;
    case SaveFileState::Rejected:
      break;
  }
  const bool kept = keepRejectedFile(path, check);
  playOnFromANewSave(shared);
  // A file that could not be kept stays on disk for the player; the run goes on from the new save
  // in memory.
  if (kept) {
    DeleteProgress();
    SaveProgress();
  } else {
    engine.context().get<SaveFileGuard>().neverWrite = true;
  }
  gameLog().error(kSaveModifiedLine);
}

void Nyx_LoadSaved::DeleteProgress() {
  const std::string path = GetSavePath();
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error)
    gameLog().error("Save file " + path + " could not be deleted (" + error.message() + ")");
}

}  // namespace game
