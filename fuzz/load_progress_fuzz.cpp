// Feeds arbitrary bytes to the game as its save file, on a fresh run each time, and checks that
// loading ends in one of the outcomes we allow: the file's own values with a hash that holds,
// untouched on disk, and saved again to the same record (a round trip); or the new-save values,
// written over the file, with the file kept aside first; or, when the file layer was told to
// fail a read, the file untouched and never written. An input that starts with kFaultMarker
// takes its next two bytes as file-layer faults (read errors, short reads, a full disk, a failed
// rename), so the fuzzer explores every outcome under every fault. Anything else (a crash, a
// sanitizer report, another outcome) aborts.

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>

#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/save_file.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/json.hpp"

namespace {

void require(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "load_progress_fuzz: %s\n", what);
  std::abort();
}

// One data folder for the whole fuzzing run, emptied before every input.
const std::filesystem::path& dataFolder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "paradrop-fuzz-XXXXXX").string();
    require(::mkdtemp(name.data()) != nullptr, "no temporary data folder");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dataFolder(), ignored);
    });
    return std::filesystem::path(name);
  }();
  return folder;
}

void emptyDataFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
    std::filesystem::remove_all(entry.path());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  require(static_cast<bool>(out), "could not write the input file");
}

std::optional<std::string> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The copies kept beside the save file.
std::vector<std::filesystem::path> keptCopies() {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
    if (entry.path().filename().string().rfind("SavedData.json.damaged-", 0) == 0)
      copies.push_back(entry.path());
  }
  return copies;
}

template <class T>
bool sameValue(const platform::Json& json, T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return json.is_boolean() && json.get<bool>() == value;
  } else if constexpr (std::is_same_v<T, int>) {
    if (json.is_number_integer() || json.is_number_unsigned())
      return json.get<std::int64_t>() == value;
    // A whole number written with a fraction (1.0) is that integer, as the loader reads it.
    return json.is_number_float() && static_cast<double>(json.get<float>()) == value;
  } else {
    if (!json.is_number())
      return false;
    const float read = json.is_number_float()      ? json.get<float>()
                       : json.is_number_unsigned() ? static_cast<float>(json.get<std::uint64_t>())
                                                   : static_cast<float>(json.get<std::int64_t>());
    return std::bit_cast<std::uint32_t>(read) == std::bit_cast<std::uint32_t>(value);
  }
}

bool isOpenMissionCount(std::string_view name) {
  for (const std::string_view count :
       {"FreeSimple", "simpleLevels", "killerLevels", "expertLevels", "hardCoreLevels"}) {
    if (name == count)
      return true;
  }
  return false;
}

// Every field holds what the file says (an open-mission count below 1 as 1), or its new-save
// value where the file says nothing, and the hash is the file's own unless a count was raised.
bool holdsTheFilesValues(const std::string& input, const game::Nyx_SaveData& record) {
  const std::optional<platform::Json> json = platform::parseJson(input);
  if (!json || !json->is_object())
    return false;
  const game::Nyx_SaveData fresh;
  bool raised = false;
  for (const game::SaveField& field : game::saveFields()) {
    const bool holds = std::visit(
        [&](auto member) {
          const auto it = json->find(field.name);
          if (it == json->end())
            return record.*member == fresh.*member;
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*member)>, int>) {
            if (isOpenMissionCount(field.name) && it->get<std::int64_t>() < 1) {
              raised = true;
              return record.*member == 1;
            }
          }
          return sameValue(*it, record.*member);
        },
        field.member);
    if (!holds)
      return false;
  }
  const auto hash = json->find(game::kHashMember);
  if (hash == json->end() || !hash->is_string() || !record.hashOfSaveData)
    return false;
  return raised || hash->get<std::string>() == *record.hashOfSaveData;
}

// No save file begins with this byte (JSON text cannot), so the corpus keeps its meaning.
constexpr std::uint8_t kFaultMarker = 0xFA;

struct Faults {
  platform::FileSystemFaults file;
  bool read = false;   // a read fails: the file must stay exactly as it is
  bool write = false;  // the save's write fails
};

// Two bytes of fault switches: read (open, mid-file, short reads of 1 to 16 bytes) and write
// (cut after a few bytes, failed sync or rename).
Faults faultsFrom(std::uint8_t first, std::uint8_t second) {
  Faults faults;
  faults.file.failOpenForReading = (first & 0x01) != 0;
  faults.file.failReading = (first & 0x02) != 0;
  if ((first & 0x04) != 0)
    faults.file.shortReads = 1 + (first >> 4);
  if ((second & 0x01) != 0)
    faults.file.failAfterBytes = second >> 3;
  faults.file.failFileSync = (second & 0x02) != 0;
  faults.file.failRename = (second & 0x04) != 0;
  faults.read = faults.file.failOpenForReading || faults.file.failReading;
  faults.write = faults.file.failAfterBytes || faults.file.failFileSync || faults.file.failRename;
  return faults;
}

platform::EngineConfig quietRun() {
  platform::EngineConfig config;
  config.dataDir = dataFolder();
  config.logToStderr = false;
  config.logToFile = false;
  config.captureLog = true;
  return config;
}

// Saving a loaded record again gives a file that loads to the same record.
void requireRoundTrip(const game::Nyx_SaveData& loaded) {
  game::Nyx_LoadSaved::SaveProgress();
  const std::optional<std::string> saved = readBytes(dataFolder() / game::kSaveFileName);
  require(saved == game::saveRecordText(loaded), "saving a loaded record wrote other text");
  platform::Engine again(quietRun());
  game::Nyx_SaveData::Instance() = game::Nyx_SaveData();
  game::Nyx_LoadSaved::LoadProgress();
  require(again.log().countErrors() == 0, "a saved record did not load again cleanly");
  require(game::Nyx_SaveData::Instance() == loaded, "a saved record loaded to another record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Faults faults;
  if (size >= 3 && data[0] == kFaultMarker) {
    faults = faultsFrom(data[1], data[2]);
    data += 3;
    size -= 3;
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  emptyDataFolder();
  const std::filesystem::path savePath = dataFolder() / game::kSaveFileName;
  writeBytes(savePath, input);

  platform::Engine engine(quietRun());
  engine.context().get<game::SaveFileFaults>().faults = faults.file;

  game::Nyx_SaveData::Instance() = game::Nyx_SaveData();
  game::Nyx_LoadSaved::LoadProgress();

  require(game::Nyx_SaveData::Instance().has_value(), "no shared record after loading");
  const game::Nyx_SaveData& record = *game::Nyx_SaveData::Instance();
  require(record.hashOfSaveData ==
              game::Nyx_LoadSaved::HashGenerator(game::Nyx_LoadSaved::SaveObjectJSON()),
          "the hash in memory is not the hash of the values in memory");

  const std::optional<std::string> onDisk = readBytes(savePath);
  const std::vector<std::filesystem::path> copies = keptCopies();
  if (faults.read) {
    require(onDisk == input, "a file that could not be read was changed");
    require(copies.empty(), "a file that could not be read was kept aside");
    require(game::withoutHash(record) == game::Nyx_SaveData(), "an unread file gave values");
    game::Nyx_LoadSaved::SaveProgress();
    require(readBytes(savePath) == input, "a file that could not be read was written over");
    return 0;
  }
  if (engine.log().contains(game::kSaveModifiedLine)) {
    require(game::withoutHash(record) == game::Nyx_SaveData(), "a reset kept some old value");
    require(copies.size() == 1, "a reset did not keep exactly one copy of the file");
    require(readBytes(copies[0]) == input, "the kept copy is not the file as it was");
    if (faults.write) {
      // The new save could not be written: the copy holds the old file, and quitting once
      // the disk takes writes again writes the new save.
      require(!onDisk.has_value(), "a failed reset left a save file in place");
      require(!game::Nyx_LoadSaved::SaveHeldBackProgress(), "a failing write reported success");
      engine.context().get<game::SaveFileFaults>().faults = {};
      require(game::Nyx_LoadSaved::SaveHeldBackProgress(), "quitting did not write the save");
    }
    require(readBytes(savePath) == game::saveRecordText(record),
            "a reset did not write the new save");
    return 0;
  }
  require(onDisk == input, "loading a valid file changed it");
  require(copies.empty(), "a valid file was kept aside");
  require(holdsTheFilesValues(input, record), "the record does not hold the file's values");
  if (!faults.write)
    requireRoundTrip(record);
  return 0;
}
