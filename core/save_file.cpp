/*
 * Turns a save record into JSON text and hashes it, and checks such text or a file against that
 * hash. One field table drives both directions: writing walks it to build the JSON, and checking
 * walks it to lay the file's values over a starting record. The check then writes that record out
 * again without its hash and compares the digest with the one the file carries, so the file's own
 * spacing and member order play no part. Open-mission counts are corrected only after the hash has
 * matched.
 */
#include "core/save_file.hpp"

#include <array>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/storage/file_io.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/sha256.hpp"

namespace game {

namespace {

using R = Nyx_SaveData;

// These names and their order go into the hashed text, so renaming, adding or moving an entry
// changes the hash of saves already written. The array size must equal the number of entries: a
// larger one would still compile and leave an entry with an empty name and a null member pointer.
const std::array<SaveField, 27> kSaveFields = {{
    {"removeAds", &R::removeAds},
    {"soundEnable", &R::soundEnable},
    {"musicEnable", &R::musicEnable},
    {"shadowEnable", &R::shadowEnable},
    {"castShadowEnable", &R::castShadowEnable},
    {"treeEnable", &R::treeEnable},
    {"windEnable", &R::windEnable},
    {"player2Unlocked", &R::player2Unlocked},
    {"player3Unlocked", &R::player3Unlocked},
    {"player4Unlocked", &R::player4Unlocked},
    {"player5Unlocked", &R::player5Unlocked},
    {"player6Unlocked", &R::player6Unlocked},
    {"player7Unlocked", &R::player7Unlocked},
    {"FreeSimple", &R::FreeSimple},
    {"simpleLevels", &R::simpleLevels},
    {"killerLevels", &R::killerLevels},
    {"expertLevels", &R::expertLevels},
    {"hardCoreLevels", &R::hardCoreLevels},
    {"coins", &R::coins},
    {"qualityLevel", &R::qualityLevel},
    {"shadowResolution", &R::shadowResolution},
    {"vSync", &R::vSync},
    {"detailResolution", &R::detailResolution},
    {"textureResolution", &R::textureResolution},
    {"materialType", &R::materialType},
    {"soundVolume", &R::soundVolume},
    {"musicVolume", &R::musicVolume},
}};

// The typed reader of the storage layer for a field of type T.
template <class T>
std::optional<T> readMember(const platform::Json& object, std::string_view key,
                            platform::Log& log) {
  if constexpr (std::is_same_v<T, bool>) {
    return platform::readBool(object, key, &log);
  } else if constexpr (std::is_same_v<T, int>) {
    return platform::readInt(object, key, &log);
  } else {
    // A new type in the field variant stops the build here instead of being read as a float.
    static_assert(std::is_same_v<T, float>);
    return platform::readFloat(object, key, &log);
  }
}

// Collects the readers' explanations instead of writing them anywhere: the check itself
// changes nothing and logs nothing; its caller decides what to report.
class Explanations {
 public:
  Explanations() {
    log_.setEchoToStderr(false);
    log_.setCapture(true);
  }
  platform::Log& log() { return log_; }
  // The line the last failed read wrote.
  std::string last() const {
    // Lines pile up over the whole check, so this must be called straight after the read that
    // failed. The fallback covers a failure that logged nothing, where back() on an empty list
    // would be undefined.
    return log_.lines().empty() ? std::string("unknown reason") : log_.lines().back().text;
  }

 private:
  platform::Log log_;
};

// How many missions each mode has open. A hash holds only for the values it was taken over, so a
// file with 0 here was written so on purpose or by a fault; no mission would open from it.
constexpr std::array<std::pair<std::string_view, int R::*>, 5> kOpenMissionCounts = {{
    {"FreeSimple", &R::FreeSimple},
    {"simpleLevels", &R::simpleLevels},
    {"killerLevels", &R::killerLevels},
    {"expertLevels", &R::expertLevels},
    {"hardCoreLevels", &R::hardCoreLevels},
}};

// Must run after the hash comparison: raising a count earlier would change the hashed text and
// turn a matching file into a rejected one. With killerLevels at 0 and the others at 5, one
// correction is noted, the count becomes 1 and the hash is taken again.
void correctOpenMissionCounts(SaveFileCheck& check) {
  for (const auto& [name, member] : kOpenMissionCounts) {
    int& count = check.record.*member;
    if (count >= 1)
      continue;
    // Built before the count is overwritten, so the line quotes the number from the file.
    check.corrections.push_back(std::string(name) + " is " + std::to_string(count) +
                                " in the file; it counts as 1, as every mode has its first "
                                "mission open");
    count = 1;
  }
  if (!check.corrections.empty())
    check.record.hashOfSaveData = saveRecordHash(check.record);
}

}  // namespace

std::span<const SaveField> saveFields() {
  return kSaveFields;
}

platform::Json saveRecordJson(const Nyx_SaveData& record) {
  platform::Json json = platform::Json::object();
  for (const SaveField& field : kSaveFields) {
    // The visit hands over a typed member pointer, so each value enters the JSON as a bool, an int
    // or a float.
    std::visit([&](auto member) { json[std::string(field.name)] = record.*member; }, field.member);
  }
  // A record without a hash still gets this member, so it is part of the hashed text too; leaving
  // it out there would change every hash.
  json[std::string(kHashMember)] = record.hashOfSaveData.value_or("");
  return json;
}

std::string saveRecordText(const Nyx_SaveData& record) {
  return platform::dumpJsonPretty(saveRecordJson(record)) + "\n";
}

// The arguments are positional and follow another order than the field table. Many neighbours
// share a type, so two swapped ones would compile and put values into the wrong fields, which
// changes the hash.
Nyx_SaveData withoutHash(const Nyx_SaveData& r) {
  return Nyx_SaveData(r.removeAds, r.FreeSimple, r.simpleLevels, r.killerLevels, r.expertLevels,
                      r.hardCoreLevels, r.coins, r.player2Unlocked, r.player3Unlocked,
                      r.player4Unlocked, r.player5Unlocked, r.player6Unlocked, r.player7Unlocked,
                      r.soundVolume, r.musicVolume, r.soundEnable, r.musicEnable, r.shadowEnable,
                      r.qualityLevel, r.shadowResolution, r.vSync, r.castShadowEnable, r.treeEnable,
                      r.windEnable, r.detailResolution, r.textureResolution, r.materialType);
}

// The stored hash is dropped first, so the result depends on the values alone and can both check a
// loaded hash and renew one.
std::string saveRecordHash(const Nyx_SaveData& record) {
  return platform::sha256Hex(saveRecordText(withoutHash(record)));
}

// The state starts as Rejected and an entry in `problems` keeps it there, so an early return needs
// only to add its reason.
SaveFileCheck checkSaveText(std::string_view text, const Nyx_SaveData& start) {
  SaveFileCheck check{.state = SaveFileState::Rejected, .record = start};
  Explanations explanations;
  platform::JsonFailure failure = platform::JsonFailure::None;
  const std::optional<platform::Json> json =
      platform::parseJson(text, &explanations.log(), &failure);
  if (!json) {
    // Running out of memory says nothing about the file's content, so it must not count as damage.
    if (failure == platform::JsonFailure::OutOfMemory) {
      check.state = SaveFileState::Unreadable;
      check.problems.emplace_back("there was not enough memory to read it");
      return check;
    }
    check.problems.push_back(explanations.last());
    return check;
  }
  if (!json->is_object()) {
    check.problems.emplace_back("the text is not a JSON object");
    return check;
  }
  // Set before the fields are read, so a rejected file can have it too: if only coins has the
  // wrong type, coins keeps the starting value and the other fields still show the file's.
  check.readValues = true;

  for (const SaveField& field : kSaveFields) {
    if (!json->contains(field.name)) {
      // Absence alone is no problem, but the starting value then enters the hash, so the file
      // passes only if its hash was taken with that same value.
      check.absent.push_back(field.name);
      continue;
    }
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(check.record.*member)>;
          // This tests whether the read succeeded, not the value, so a false or a 0 from the file
          // is laid over the record as well.
          if (const auto value = readMember<T>(*json, field.name, explanations.log())) {
            check.record.*member = *value;
          } else {
            check.problems.push_back(explanations.last());
          }
        },
        field.member);
  }

  if (!json->contains(kHashMember)) {
    check.absent.push_back(kHashMember);
    // Unlike a missing field, a missing hash rejects the file.
    check.problems.push_back("it has no " + std::string(kHashMember) + " member");
  } else if (auto hash = platform::readString(*json, kHashMember, &explanations.log())) {
    check.record.hashOfSaveData = std::move(*hash);
  } else {
    check.problems.push_back(explanations.last());
  }

  // After an earlier problem the record may hold starting values in place of the file's, so a
  // mismatch would tell nothing new.
  if (check.problems.empty()) {
    // An empty computed hash means the digest failed; it must never count as a match.
    const std::string expected = saveRecordHash(check.record);
    // The strings are compared exactly, so the right digest in capital letters fails.
    if (expected.empty() || check.record.hashOfSaveData != expected) {
      check.problems.push_back(std::string(kHashMember) + " does not match the saved values");
    }
  }
  // Tested again because the hash comparison may have added a problem.
  if (check.problems.empty()) {
    check.state = SaveFileState::Valid;
    correctOpenMissionCounts(check);
  }
  return check;
}

SaveFileCheck checkSaveFile(const std::filesystem::path& path, const Nyx_SaveData& start,
                            const platform::FileSystemFaults& faults) {
  platform::ReadResult file = platform::readFile(path, kMaxSaveFileBytes, faults);
  switch (file.status) {
    case platform::ReadStatus::Missing:
      return SaveFileCheck{.state = SaveFileState::Missing, .record = start};
    case platform::ReadStatus::Unreadable:
      // A folder or a pipe where the save belongs will never read as one; it is moved aside
      // like a damaged save, losing nothing.
      return SaveFileCheck{
          .state = file.notRegularFile ? SaveFileState::Rejected : SaveFileState::Unreadable,
          .record = start,
          .problems = {"the file could not be read (" + file.reason + ")"},
          .keepByMoving = file.notRegularFile};
    // The braces give `check` its own scope; without them the jump to the next case would cross
    // its initialisation and not compile.
    case platform::ReadStatus::TooLarge: {
      SaveFileCheck check{.state = SaveFileState::Rejected, .record = start};
      check.problems.push_back("the file is far too large for a save (" + file.reason + ")");
      check.keepByMoving = true;
      return check;
    }
    case platform::ReadStatus::Ok:
      break;
  }
  // The bytes die with this function, but the result keeps no view into them: the names in
  // `absent` come from the field table and the hash constant.
  return checkSaveText(file.bytes, start);
}

}  // namespace game
