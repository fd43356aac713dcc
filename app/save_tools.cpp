/*
 * Reports on the save file and the preference store in a data folder and turns each finding into
 * an exit code. The two save tools share one check and branch on the state it returns, one
 * printing the fields as well, the other a one-word verdict and its notes or reasons. The
 * preference listing first rules out a missing store and anything that is no regular file, then
 * copies the store to a scratch folder, opens the copy with a private log, and lists the entries
 * only if that log holds no error.
 */
#include "app/save_tools.hpp"

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "app/scratch_folder.hpp"
#include "core/preference_access.hpp"
#include "core/save_file.hpp"
#include "platform/engine/file_kind.hpp"
#include "platform/engine/log.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/preference_store.hpp"

namespace app {

namespace {

constexpr std::size_t kNameColumn = 20;

// The length of the UTF-8 sequence at the start of `text` and its code point, or 0 when it is no
// well-formed sequence (cut short, overlong, a surrogate, past U+10FFFF).
std::pair<std::size_t, char32_t> utf8At(std::string_view text) {
  // Reads without a bounds check, so `text` must not be empty, and later indexes are used only
  // once `length` is known to fit.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return {1, lead};
  // Leads 0x80 to 0xbf are continuation bytes, which cannot start a sequence, and so get length 0.
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  if (length == 0 || length > text.size() || lead > 0xf4)
    return {0, 0};
  // The mask drops the length bits of the lead: for c3 a9 the length is 2, 0xc3 & 0x1f is 3, and
  // (3 << 6) | 0x29 gives U+00E9.
  char32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80)
      return {0, 0};
    code = (code << 6) | (byte(i) & 0x3f);
  }
  // Indexed by length: the smallest code point that needs that many bytes. The pair c0 80 decodes
  // to 0, below 0x80, and is refused as overlong.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
    return {0, 0};
  return {length, code};
}

// Text from a file, made safe to print on a terminal: a crafted store or save must not be able
// to send escape sequences. Control characters (C0, DEL and the C1 range, which some terminals
// obey too) print as \u00XX, the way the save's JSON strings print them, and bytes that are not
// UTF-8 as U+FFFD; everything else stays as it is.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto [length, code] = utf8At(text);
    if (length == 0) {
      out += "\xef\xbf\xbd";  // U+FFFD
      // Dropping a single byte, not the length the lead promised, lets a valid character right
      // after a broken one still be read.
      text.remove_prefix(1);
      continue;
    }
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xf];
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string shown(const platform::Json& value) {
  return printable(platform::dumpJsonPretty(value, -1));
}

void printField(std::ostream& out, std::string_view name, const std::string& value, bool absent) {
  // A name of 8 characters gets 12 spaces; one of 20 or more still gets one, so name and value
  // never run together.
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
  // Each field carries a pointer to a member of the record, held in a variant because the members
  // differ in type; the generic lambda is compiled once for each type and reads the value through
  // that pointer.
  for (const game::SaveField& field : game::saveFields()) {
    std::visit(
        [&](auto member) {
          printField(out, field.name, shown(platform::Json(check.record.*member)),
                     isAbsent(check, field.name));
        },
        field.member);
  }
  // The hash is optional in the record, so it is printed apart from the loop; without one, an
  // empty string is shown.
  printField(out, game::kHashMember,
             shown(platform::Json(check.record.hashOfSaveData.value_or(""))),
             isAbsent(check, game::kHashMember));
}

void printProblems(std::ostream& out, const game::SaveFileCheck& check) {
  for (const std::string& problem : check.problems)
    out << "reason: " << problem << '\n';
}

void printCorrections(std::ostream& out, const game::SaveFileCheck& check) {
  for (const std::string& correction : check.corrections)
    out << "note: " << correction << '\n';
}

std::filesystem::path savePath(const std::filesystem::path& dataFolder) {
  return dataFolder / game::kSaveFileName;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty `from` is found at each position, so the loop below would never end.
  if (from.empty())
    return;
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again.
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
  // Depends on whether values were read, not on the verdict, so a save that fails the check can
  // still have its fields shown before the reasons.
  if (check.readValues)
    printRecord(out, check);
  if (check.state == game::SaveFileState::Valid) {
    out << "The hash holds: the game loads this save"
        << (check.corrections.empty() ? "" : ", reading some values otherwise (shown as read)")
        << '\n';
    // A valid save can still carry corrections; they are notes and leave the exit code at success.
    printCorrections(out, check);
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
      printCorrections(out, check);
      return kToolOk;
    case game::SaveFileState::Unreadable:
      out << "unreadable: " << path.string()
          << " (the game leaves it as it is and does not save over it)\n";
      printProblems(out, check);
      return kToolUnreadable;
    // Leaves the switch for the reset verdict below, which the other three states never reach
    // because they return.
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
  // The status of the link itself is asked for, so a dangling or looping link counts as present
  // and goes on to the file-kind check instead of being reported as no store.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    out << "No preference store at " << file.string()
        << ": every preference reads as its fallback\n";
    return kToolOk;
  }

  // The game moves aside what is no file (a pipe, a loop of links); copying it could block.
  for (const std::string_view suffix : {"", "-wal"}) {
    const std::filesystem::path path = file.string() + std::string(suffix);
    if (const auto kind = platform::examineFile(path);
        kind.kind == platform::FileKind::NotRegularFile) {
      err << "The preference store " << printable(file.string())
          << " cannot be read as it stands: " << printable(path.string()) << " is no file ("
          << kind.reason << "); the game would move it aside and start a fresh store\n";
      return kToolProblem;
    }
  }

  // The store opens its file for writing and sets a damaged file aside, so it is opened over a
  // copy (with the write-ahead log, which may hold the latest commits) and the player's files
  // stay exactly as they are.
  const ScratchFolder scratch("paradrop-prefs-");
  if (scratch.path().empty()) {
    err << "prefs list: could not make a temporary folder to read a copy of " << file.string()
        << '\n';
    return kToolProblem;
  }
  // The copies keep the store's name and the -wal suffix, because the log is found by the name of
  // the file it belongs to.
  const auto copy = scratch.path() / game::kPreferenceFileName;
  for (const std::string_view suffix : {"", "-wal"}) {
    const std::filesystem::path from = file.string() + std::string(suffix);
    // Only the write-ahead log may be absent; a store that has vanished by now fails in the copy
    // below and is reported.
    if (!suffix.empty() && !std::filesystem::exists(from, error))
      continue;
    std::filesystem::copy_file(from, copy.string() + std::string(suffix), error);
    if (error) {
      err << "prefs list: could not read " << from.string() << " (" << error.message() << ")\n";
      return kToolProblem;
    }
  }

  // A log of this call's own, captured and kept off stderr, so what opening the store reports can
  // be examined and reworded first.
  platform::Log log;
  log.setEchoToStderr(false);
  log.setCapture(true);
  std::vector<platform::PreferenceEntry> entries;
  {
    // The inner scope closes the store before the log is examined and before the scratch folder is
    // removed on return; `entries` is declared outside to outlive it.
    const platform::PreferenceStore store(copy, log);
    entries = store.entries();
  }
  // Any logged error rejects the whole listing, even if some entries were read.
  if (log.countErrors() > 0) {
    err << "The preference store " << file.string()
        << " cannot be read as it stands; the game would report:\n";
    for (const platform::LogLine& line : log.lines()) {
      std::string text = line.text;
      // The messages name the temporary copy, so the player's own path is put in. This must come
      // before printable, which could alter the path's bytes and stop the match.
      replaceAll(text, copy.string(), file.string());
      err << "  " << printable(text) << '\n';
    }
    return kToolProblem;
  }

  // Nothing goes to `out` before this point unless the store is absent, so a failed listing leaves
  // it empty.
  out << "Preference store " << file.string() << '\n';
  if (entries.empty())
    out << "  (no keys)\n";
  for (const platform::PreferenceEntry& entry : entries)
    out << "  " << printable(entry.key) << " = " << entry.value << '\n';
  return kToolOk;
}

}  // namespace app
