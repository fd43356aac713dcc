#include "app/save_tools.hpp"

#include <cstdlib>
#include <ostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "core/preference_access.hpp"
#include "core/save_file.hpp"
#include "platform/engine/log.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/preference_store.hpp"

namespace app {

namespace {

constexpr std::size_t kNameColumn = 20;

std::string shown(const platform::Json& value) {
  return platform::dumpJsonPretty(value, -1);
}

void printField(std::ostream& out, std::string_view name, const std::string& value, bool absent) {
  const std::size_t pad = name.size() < kNameColumn ? kNameColumn - name.size() : 1;
  out << "  " << name << std::string(pad, ' ') << value;
  if (absent)
    out << "  (not in the file: the new-save value)";
  out << '\n';
}

bool isAbsent(const game::SaveFileCheck& check, std::string_view name) {
  for (std::string_view missing : check.absent) {
    if (missing == name)
      return true;
  }
  return false;
}

void printRecord(std::ostream& out, const game::SaveFileCheck& check) {
  for (const game::SaveField& field : game::saveFields()) {
    std::visit(
        [&](auto member) {
          printField(out, field.name, shown(platform::Json(check.record.*member)),
                     isAbsent(check, field.name));
        },
        field.member);
  }
  printField(out, game::kHashMember,
             shown(platform::Json(check.record.hashOfSaveData.value_or(""))),
             isAbsent(check, game::kHashMember));
}

void printProblems(std::ostream& out, const game::SaveFileCheck& check) {
  for (const std::string& problem : check.problems)
    out << "reason: " << problem << '\n';
}

std::filesystem::path savePath(const std::filesystem::path& dataFolder) {
  return dataFolder / game::kSaveFileName;
}

// A folder of our own that is removed with everything in it, so the tool reads a copy of the
// store and the player's file is never opened for writing.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    std::string name =
        (std::filesystem::temp_directory_path(error) / "paradrop-prefs-XXXXXX").string();
    if (!error && ::mkdtemp(name.data()) != nullptr)
      path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty())
      std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty())
    return;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

int saveShow(const std::filesystem::path& dataFolder, std::ostream& out) {
  const auto path = savePath(dataFolder);
  const game::SaveFileCheck check = game::checkSaveFile(path, game::Nyx_SaveData());
  if (check.state == game::SaveFileState::Missing) {
    out << "No save file at " << path.string() << ": the game starts a new game there\n";
    return kToolOk;
  }
  if (check.state == game::SaveFileState::Unreadable) {
    out << "Save file " << path.string()
        << " cannot be read: the game would leave it as it is and play without saving\n";
    printProblems(out, check);
    return kToolUnreadable;
  }
  out << "Save file " << path.string() << '\n';
  if (check.readValues)
    printRecord(out, check);
  if (check.state == game::SaveFileState::Valid) {
    out << "The hash holds: the game loads this save\n";
    return kToolOk;
  }
  out << "The check fails: the game would keep a copy of this file and start a new game\n";
  printProblems(out, check);
  return kToolProblem;
}

int saveVerify(const std::filesystem::path& dataFolder, std::ostream& out) {
  const auto path = savePath(dataFolder);
  const game::SaveFileCheck check = game::checkSaveFile(path, game::Nyx_SaveData());
  switch (check.state) {
    case game::SaveFileState::Missing:
      out << "absent: " << path.string() << " (the game starts a new game there)\n";
      return kToolOk;
    case game::SaveFileState::Valid:
      out << "valid: " << path.string() << '\n';
      return kToolOk;
    case game::SaveFileState::Unreadable:
      out << "unreadable: " << path.string()
          << " (the game leaves it as it is and does not save over it)\n";
      printProblems(out, check);
      return kToolUnreadable;
    case game::SaveFileState::Rejected:
      break;
  }
  out << "would be reset: " << path.string() << '\n';
  printProblems(out, check);
  return kToolProblem;
}

int prefsList(const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err) {
  const auto file = dataFolder / game::kPreferenceFileName;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    out << "No preference store at " << file.string()
        << ": every preference reads as its fallback\n";
    return kToolOk;
  }

  // The store opens its file for writing and sets a damaged file aside, so it is opened over a
  // copy (with the write-ahead log, which may hold the latest commits) and the player's files
  // stay exactly as they are.
  const ScratchFolder scratch;
  if (scratch.path().empty()) {
    err << "prefs list: could not make a temporary folder to read a copy of " << file.string()
        << '\n';
    return kToolProblem;
  }
  const auto copy = scratch.path() / game::kPreferenceFileName;
  for (const std::string_view suffix : {"", "-wal"}) {
    const std::filesystem::path from = file.string() + std::string(suffix);
    if (!suffix.empty() && !std::filesystem::exists(from, error))
      continue;
    std::filesystem::copy_file(from, copy.string() + std::string(suffix), error);
    if (error) {
      err << "prefs list: could not read " << from.string() << " (" << error.message() << ")\n";
      return kToolProblem;
    }
  }

  platform::Log log;
  log.setEchoToStderr(false);
  log.setCapture(true);
  std::vector<platform::PreferenceEntry> entries;
  {
    const platform::PreferenceStore store(copy, log);
    entries = store.entries();
  }
  if (log.countErrors() > 0) {
    err << "The preference store " << file.string()
        << " cannot be read as it stands; the game would report:\n";
    for (const platform::LogLine& line : log.lines()) {
      std::string text = line.text;
      replaceAll(text, copy.string(), file.string());
      err << "  " << text << '\n';
    }
    return kToolProblem;
  }

  out << "Preference store " << file.string() << '\n';
  if (entries.empty())
    out << "  (no keys)\n";
  for (const platform::PreferenceEntry& entry : entries)
    out << "  " << entry.key << " = " << entry.value << '\n';
  return kToolOk;
}

}  // namespace app
