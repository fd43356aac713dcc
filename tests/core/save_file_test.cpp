/*
 * Pins the text and hash of the save record, and what the check of a save text returns. The record
 * tests build Nyx_SaveData from its positional arguments and compare JSON members, so swapped
 * arguments of one type show up. The format tests compare the written text with a fixed one and
 * read it back. The check tests mostly start from a record stamped with its own hash, alter the
 * values or the JSON, and look at the state, record, problems and corrections that checkSaveText
 * gives.
 */
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/nyx_save_data.hpp"
#include "core/save_file.hpp"
#include "platform/storage/json.hpp"

namespace game::test {
namespace {

// The copying constructor's arguments, in their order, holding the new-save values.
using CopyArgs =
    std::tuple<bool, int, int, int, int, int, int, bool, bool, bool, bool, bool, bool, float, float,
               bool, bool, bool, int, int, int, bool, bool, bool, int, int, int>;
// Neighbours often share a type, so the compiler cannot catch a value in the wrong place; the
// first test compares a record built from these with a default one.
const CopyArgs kNewSaveArgs{false, 1,     1,     1,     1,    1,     0,    false, false,
                            false, false, false, false, 1.0f, 1.0f,  true, true,  true,
                            2,     0,     0,     true,  true, false, 0,    0,     1};
// The field each argument sets.
const char* const kFieldOfArgument[] = {
    "removeAds",
    "FreeSimple",
    "simpleLevels",
    "killerLevels",
    "expertLevels",
    "hardCoreLevels",
    "coins",
    "player2Unlocked",
    "player3Unlocked",
    "player4Unlocked",
    "player5Unlocked",
    "player6Unlocked",
    "player7Unlocked",
    "soundVolume",
    "musicVolume",
    "soundEnable",
    "musicEnable",
    "shadowEnable",
    "qualityLevel",
    "shadowResolution",
    "vSync",
    "castShadowEnable",
    "treeEnable",
    "windEnable",
    "detailResolution",
    "textureResolution",
    "materialType",
};
// There are 27 names for 27 arguments. With a shorter table the last indexes would read past its
// end.
static_assert(std::size(kFieldOfArgument) == std::tuple_size_v<CopyArgs>);

// Changes argument I alone and reports which members of the record's JSON changed.
template <std::size_t I>
void expectArgumentSetsItsField() {
  CopyArgs args = kNewSaveArgs;
  auto& argument = std::get<I>(args);
  if constexpr (std::is_same_v<std::decay_t<decltype(argument)>, bool>) {
    argument = !argument;
  } else {
    // Adding 7 moves each number off its new-save value: coins goes from 0 to 7, qualityLevel from
    // 2 to 9, soundVolume from 1.0 to 8.0. A fixed value could equal some field's default and show
    // no change.
    argument = argument + 7;
  }
  // Neither record has its hash filled in, so hashOfSaveData is equal in both and stays out of the
  // list.
  const platform::Json made = saveRecordJson(std::make_from_tuple<Nyx_SaveData>(args));
  const platform::Json fresh = saveRecordJson(Nyx_SaveData());
  std::vector<std::string> changed;
  for (const auto& [key, value] : made.items()) {
    if (value != fresh[key])
      changed.push_back(key);
  }
  // If the constructor put argument 6 into hardCoreLevels instead of coins, the list would hold
  // the wrong name; if it dropped the argument, the list would be empty.
  EXPECT_EQ(changed, std::vector<std::string>{kFieldOfArgument[I]}) << "argument " << I;
}

template <std::size_t... I>
void expectEveryArgumentSetsItsField(std::index_sequence<I...>) {
  (expectArgumentSetsItsField<I>(), ...);
}

TEST(SaveRecord, TheCopyingConstructorTakesEveryFieldButTheHashInItsOrder) {
  // This is the baseline: if the unchanged arguments gave another record than the default one,
  // that difference would turn up in the list for other arguments too.
  EXPECT_EQ(std::make_from_tuple<Nyx_SaveData>(kNewSaveArgs), Nyx_SaveData());
  expectEveryArgumentSetsItsField(std::make_index_sequence<std::tuple_size_v<CopyArgs>>());
}

TEST(SaveRecord, ACopyWithoutHashKeepsEveryOtherField) {
  Nyx_SaveData record;
  record.coins = 42;
  record.player5Unlocked = true;
  record.musicVolume = 0.25f;
  record.hashOfSaveData = "abc";
  Nyx_SaveData expected = record;
  expected.hashOfSaveData.reset();
  EXPECT_EQ(withoutHash(record), expected);
}

// The hashed text of a new save. Saves written by any version of the game must keep loading, so
// this text may never change.
constexpr const char* kNewSaveHashedText = R"({
    "removeAds": false,
    "soundEnable": true,
    "musicEnable": true,
    "shadowEnable": true,
    "castShadowEnable": true,
    "treeEnable": true,
    "windEnable": false,
    "player2Unlocked": false,
    "player3Unlocked": false,
    "player4Unlocked": false,
    "player5Unlocked": false,
    "player6Unlocked": false,
    "player7Unlocked": false,
    "FreeSimple": 1,
    "simpleLevels": 1,
    "killerLevels": 1,
    "expertLevels": 1,
    "hardCoreLevels": 1,
    "coins": 0,
    "qualityLevel": 2,
    "shadowResolution": 0,
    "vSync": 0,
    "detailResolution": 0,
    "textureResolution": 0,
    "materialType": 1,
    "soundVolume": 1.0,
    "musicVolume": 1.0,
    "hashOfSaveData": ""
}
)";
// SHA-256 of that text, computed with sha256sum.
constexpr const char* kNewSaveHash =
    "c88721772a92074b6949ae2c0c3d33abb67538a911f30eab1276aa653b11a7b4";

TEST(SaveFileFormat, ANewSaveIsTheFixedTextWithTwentyEightMembers) {
  EXPECT_EQ(saveRecordText(Nyx_SaveData()), kNewSaveHashedText);
  EXPECT_EQ(saveRecordHash(Nyx_SaveData()), kNewSaveHash);
  const auto json = platform::parseJson(kNewSaveHashedText);
  ASSERT_TRUE(json.has_value());
  // The 27 constructor fields and hashOfSaveData.
  EXPECT_EQ(json->size(), 28u);
}

TEST(SaveFileFormat, TheFileIsTheHashedTextWithTheHashFilledIn) {
  Nyx_SaveData record;
  record.hashOfSaveData = saveRecordHash(record);
  std::string expected = kNewSaveHashedText;
  const std::string empty = "\"hashOfSaveData\": \"\"";
  expected.replace(expected.find(empty), empty.size(),
                   "\"hashOfSaveData\": \"" + std::string(kNewSaveHash) + "\"");
  EXPECT_EQ(saveRecordText(record), expected);
}

Nyx_SaveData stamped(Nyx_SaveData record) {
  // The hash is taken before it is filled in. The parameter is a copy, so the caller's record
  // stays unstamped.
  record.hashOfSaveData = saveRecordHash(record);
  return record;
}

TEST(SaveFileFormat, EveryValueReadsBackExactly) {
  Nyx_SaveData record;
  record.removeAds = true;
  record.windEnable = true;
  record.player7Unlocked = true;
  record.coins = INT_MIN;
  record.FreeSimple = INT_MAX;
  // 0.3f is not exactly 0.3: widened to double it would print as 0.30000001192092896. The text has
  // to show the short form, which still reads back as the same float.
  record.soundVolume = 0.3f;
  // The largest float below 1, about 0.99999994. Written with six digits it would round to 1.0 and
  // read back as another value.
  record.musicVolume = std::nextafter(1.0f, 0.0f);
  record = stamped(record);
  const std::string text = saveRecordText(record);
  EXPECT_NE(text.find("\"soundVolume\": 0.3,"), std::string::npos) << text;

  const SaveFileCheck check = checkSaveText(text, Nyx_SaveData());
  EXPECT_EQ(check.state, SaveFileState::Valid);
  EXPECT_EQ(check.record, record);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(check.record.musicVolume),
            std::bit_cast<std::uint32_t>(record.musicVolume));
  EXPECT_TRUE(check.absent.empty());
}

TEST(SaveFileCheck, MembersTheFileLacksKeepTheStartingValues) {
  Nyx_SaveData start;
  start.coins = 9;
  start.soundVolume = 0.5f;
  // Written from `start`, then stripped of two members: the hash still matches.
  platform::Json json = saveRecordJson(stamped(start));
  // The stored hash still covers coins 9 and soundVolume 0.5. Filling the gaps from start rebuilds
  // the hashed text; a new save fills in 0 and 1.0 instead, so the hash differs.
  json.erase("coins");
  json.erase("soundVolume");
  const SaveFileCheck check = checkSaveText(platform::dumpJsonPretty(json), start);
  EXPECT_EQ(check.state, SaveFileState::Valid);
  EXPECT_EQ(check.record.coins, 9);
  EXPECT_EQ(check.absent, (std::vector<std::string_view>{"coins", "soundVolume"}));
  // From a new save instead, the same file no longer matches its hash.
  EXPECT_EQ(checkSaveText(platform::dumpJsonPretty(json), Nyx_SaveData()).state,
            SaveFileState::Rejected);
}

TEST(SaveFileCheck, SaysWhyAFileIsRejected) {
  const platform::Json valid = saveRecordJson(stamped(Nyx_SaveData()));
  const auto with = [&](const char* key, platform::Json value) {
    platform::Json json = valid;
    json[key] = std::move(value);
    return platform::dumpJsonPretty(json);
  };
  const auto without = [&](const char* key) {
    platform::Json json = valid;
    json.erase(key);
    return platform::dumpJsonPretty(json);
  };
  // In the type and range cases the refused value leaves coins at 0, removeAds at false and
  // soundVolume at 1.0, the very values the hash covers. The hash alone would not reject them, so
  // the rejection has to come from the member itself. 2147483648 is one above INT_MAX, -2147483649
  // one below INT_MIN.
  const struct {
    const char* what;
    std::string text;
    std::string problem;  // the whole line, or for the reader's own lines a part of it
    bool wholeLine;
  } cases[] = {
      {"changed value", with("coins", 500), "hashOfSaveData does not match the saved values", true},
      {"no hash", without("hashOfSaveData"), "it has no hashOfSaveData member", true},
      {"not an object", "[1, 2]", "the text is not a JSON object", true},
      {"not JSON", "{\"coins\": ", "JSON text could not be read", false},
      {"string for an int", with("coins", "0"), "\"coins\"", false},
      {"fraction for an int", with("coins", 0.5f), "\"coins\"", false},
      {"int too large", with("coins", 2147483648LL), "\"coins\"", false},
      {"int too small", with("coins", -2147483649LL), "\"coins\"", false},
      {"number for a bool", with("removeAds", 0), "\"removeAds\"", false},
      {"bool for a float", with("soundVolume", true), "\"soundVolume\"", false},
      {"null for the hash", with("hashOfSaveData", nullptr), "\"hashOfSaveData\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveFileCheck check = checkSaveText(c.text, Nyx_SaveData());
    EXPECT_EQ(check.state, SaveFileState::Rejected);
    // Asserted, as the lines below index problems[0].
    ASSERT_EQ(check.problems.size(), 1u);
    if (c.wholeLine) {
      EXPECT_EQ(check.problems[0], c.problem);
    } else {
      EXPECT_NE(check.problems[0].find(c.problem), std::string::npos) << check.problems[0];
    }
  }
}

TEST(SaveFileCheck, AValueOfTheWrongTypeIsNotTakenIntoTheRecord) {
  platform::Json json = saveRecordJson(stamped(Nyx_SaveData()));
  // One bad member beside a good one: coins keeps the starting 0 while FreeSimple is still taken
  // as 4, so a refused member does not cost the others. The caller gets these values although the
  // state is Rejected.
  json["coins"] = "500";
  json["FreeSimple"] = 4;
  const SaveFileCheck check = checkSaveText(platform::dumpJsonPretty(json), Nyx_SaveData());
  EXPECT_EQ(check.state, SaveFileState::Rejected);
  EXPECT_EQ(check.record.coins, 0);
  EXPECT_EQ(check.record.FreeSimple, 4);
  EXPECT_TRUE(check.readValues);
}

TEST(SaveFileCheck, AnOpenMissionCountBelowOneCountsAsOneAndIsReported) {
  Nyx_SaveData edited;
  edited.FreeSimple = 0;
  edited.hardCoreLevels = -7;
  edited.killerLevels = 5;
  edited.coins = 300;
  // Edited and stamped with a hash recomputed over the edit, so the hash holds.
  const SaveFileCheck check = checkSaveText(saveRecordText(stamped(edited)), Nyx_SaveData());
  // The hash was taken over 0 and -7, so it has to be checked against the values as the file holds
  // them, before they are raised to 1. A correction is reported apart from the problems and does
  // not reject the file.
  EXPECT_EQ(check.state, SaveFileState::Valid);
  EXPECT_TRUE(check.problems.empty());
  EXPECT_EQ(check.corrections,
            (std::vector<std::string>{
                "FreeSimple is 0 in the file; it counts as 1, as every mode has its first mission "
                "open",
                "hardCoreLevels is -7 in the file; it counts as 1, as every mode has its first "
                "mission open"}));
  Nyx_SaveData expected = edited;
  expected.FreeSimple = 1;
  expected.hardCoreLevels = 1;
  // expected has no hash, as stamped worked on a copy of edited, so the hash is left out here.
  EXPECT_EQ(withoutHash(check.record), withoutHash(expected));
  // The returned hash covers the corrected values; the one in the file, taken over 0 and -7, would
  // not match them.
  EXPECT_EQ(check.record.hashOfSaveData, saveRecordHash(check.record));

  // A count of 1 or more is read as it stands, with nothing to report.
  EXPECT_TRUE(checkSaveText(saveRecordText(stamped(expected)), Nyx_SaveData()).corrections.empty());
}

}  // namespace
}  // namespace game::test
