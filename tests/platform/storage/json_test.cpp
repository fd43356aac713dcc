/*
 * Tests reading, printing and picking values out of JSON. Floats have to survive a trip through
 * text bit for bit; parsed objects have to match the library's own reader in values, order and
 * handling of repeated names; and bad text has to give no value plus a single error line. The
 * member readers then separate three results: a value, a refused member that is logged, and an
 * absent one that is passed over in silence. The fixtures capture the log, so a test can demand
 * silence as firmly as a message.
 */
#include "platform/storage/json.hpp"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.hpp"

namespace platform {
namespace {

class JsonTest : public ::testing::Test {
 protected:
  JsonTest() {
    log_.setEchoToStderr(false);
    log_.setCapture(true);
  }
  Log log_;
};

std::string nested(int levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

TEST(JsonFloat, PrintsShortestAndReadsBackTheSameBits) {
  struct Case {
    float value;
    const char* text;
  };
  // Each text has just enough digits to single out its float. Just above 16777216 neighbouring
  // floats are 2 apart, which is why the next one is 16777218. The last row fails when the text is
  // read as a double and then narrowed, since that rounds twice.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {3.4e38f, "3.4e+38"},
      {0.3333333f, "0.3333333"},
      {16777216.0f, "1.6777216e+07"},
      {16777217.0f, "1.6777216e+07"},  // not a float: the literal is already the one below it
      {16777218.0f, "1.6777218e+07"},
      {123456.7f, "123456.7"},
      {1.0f, "1.0"},  // stays a float, not an int, when read back
      {-0.0f, "-0.0"},
      {std::nextafter(1.0f, 2.0f), "1.0000001"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {FLT_TRUE_MIN, "1e-45"},
      // The one float that a double-precision reader gets wrong by one step.
      {7.0385307e-26f, "7.038531e-26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = dumpJsonPretty(Json(c.value));
    EXPECT_EQ(text, c.text);
    const auto back = parseJson(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_TRUE(back->is_number_float());
    // Compares bits because == holds between -0.0 and 0.0 and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->get<float>()),
              std::bit_cast<std::uint32_t>(c.value));
  }
}

TEST(JsonFloat, SampledFloatsRoundTripExactly) {
  std::mt19937 generator(20261223);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, not random values, spread the samples over the whole range of exponents, the
    // tiny subnormal floats included.
    const std::uint32_t bits = generator();
    const float value = std::bit_cast<float>(bits);
    // JSON has no way to write infinity or NaN. They take 1 in 256 of the bit patterns, so about
    // 78 of the 20000 samples are skipped.
    if (!std::isfinite(value))
      continue;
    const std::string text = dumpJsonPretty(Json(value));
    const auto back = parseJson(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->get<float>()), bits) << text;
  }
}

// Members "m0", "m1", ... of the given values, as one object's text.
std::string objectText(const std::vector<std::pair<std::string, std::string>>& members) {
  // The text starts as "{", so a length above 1 means that a member is already there and a comma
  // is due. Values go in as raw JSON, which lets a caller pass a nested object or a quoted string.
  std::string text = "{";
  for (const auto& [name, value] : members)
    text += (text.size() > 1 ? "," : "") + ("\"" + name + "\":" + value);
  return text + "}";
}

std::vector<std::pair<std::string, std::string>> numberedMembers(int count) {
  std::vector<std::pair<std::string, std::string>> members;
  for (int i = 0; i < count; ++i)
    members.emplace_back("m" + std::to_string(i), std::to_string(i));
  return members;
}

TEST_F(JsonTest, ReadsWhatTheLibraryReadsMemberForMemberInTheSameOrder) {
  auto big = numberedMembers(5000);
  // The inner objects use m0 and m1 again, so names remembered for the outer object must not be
  // mixed up with theirs.
  big[2500].second = R"({"inner":[1,{"m0":2,"m0":3}],"m1":null})";
  // Repeated names in small objects (searched) and in big ones (indexed): the last value counts,
  // at the place of the first.
  auto bigWithRepeats = numberedMembers(100);
  bigWithRepeats.emplace_back("m3", "\"third again\"");
  bigWithRepeats.emplace_back("m99", "[99]");
  bigWithRepeats.emplace_back("m3", "\"third at last\"");
  const std::string texts[] = {
      "{}",
      "[]",
      "7",
      R"("text")",
      R"({"b":1,"a":2,"c":{"z":[true,false,null,-1,2.5,"\u00e9"]}})",
      R"({"a":1,"a":2})",
      R"({"a":{"x":1},"b":2,"a":[3]})",
      R"([{"k":1},{"k":2,"k":3},[[],{}]])",
      objectText(numberedMembers(16)),
      objectText(numberedMembers(17)),
      objectText(big),
      objectText(bigWithRepeats),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    const auto ours = parseJson(text);
    ASSERT_TRUE(ours);
    const Json theirs = Json::parse(text);
    EXPECT_EQ(ours->dump(), theirs.dump());
  }
  const auto repeated = parseJson(objectText(bigWithRepeats));
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->size(), 100u);
  // m3 keeps the fourth place, where it first stood, with the last of its three values.
  EXPECT_EQ(std::next(repeated->begin(), 3).value(), "third at last");
  EXPECT_EQ((*repeated)["m99"], Json::array({99}));
}

TEST_F(JsonTest, PrettyPrintKeepsMemberOrderAndUtf8) {
  // Members deliberately out of alphabetical order.
  const char* fourSpaces =
      "{\n"
      "    \"zone\": \"Zoë ☂\",\n"
      "    \"levels\": [\n"
      "        1,\n"
      "        -2\n"
      "    ],\n"
      "    \"volume\": 0.8,\n"
      "    \"alive\": true,\n"
      "    \"extras\": {}\n"
      "}";
  const char* twoSpaces =
      "{\n"
      "  \"zone\": \"Zoë ☂\",\n"
      "  \"levels\": [\n"
      "    1,\n"
      "    -2\n"
      "  ],\n"
      "  \"volume\": 0.8,\n"
      "  \"alive\": true,\n"
      "  \"extras\": {}\n"
      "}";
  const auto parsed = parseJson(fourSpaces, &log_);
  ASSERT_TRUE(parsed.has_value());
  // Four spaces is the width when none is given. An empty object stays on one line, and no newline
  // follows the last brace.
  EXPECT_EQ(dumpJsonPretty(*parsed), fourSpaces);
  EXPECT_EQ(dumpJsonPretty(*parsed, 2), twoSpaces);
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(JsonTest, PrettyPrintReplacesInvalidUtf8InsteadOfThrowing) {
  // The literal is split because a b straight after \xff would be read as part of the hex escape.
  // The single bad byte turns into EF BF BD, the UTF-8 form of the replacement character U+FFFD.
  EXPECT_EQ(dumpJsonPretty(Json("a\xff"
                                "b")),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

TEST_F(JsonTest, BadTextGivesNothingAndOneErrorLine) {
  // The last two rows go one level past the limit and far past it; both must end as an ordinary
  // error, where unbounded recursion could exhaust the stack.
  const std::string cases[] = {
      "",
      "{",
      "[1,]",
      "{\"a\": 1} 2",  // a second value after the first
      "// note\n1",    // comments are not JSON
      "\"\xff\"",      // not UTF-8
      "1e39",          // beyond the float range
      "NaN",
      nested(kMaxJsonDepth + 1),
      nested(100000),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    log_.clearCaptured();
    EXPECT_FALSE(parseJson(text, &log_).has_value());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].text.rfind("JSON text could not be read: ", 0), 0u)
        << log_.lines()[0].text;
  }
}

TEST_F(JsonTest, ErrorsNameTheFaultAndItsByteButNeverQuoteTheText) {
  using namespace std::string_literals;
  // Bytes are counted from 1: in the first text the stray o is byte 24, and in the second the NUL
  // follows eight bytes of valid JSON. Reading that one as a C string would stop there and accept
  // it, silently dropping the rest.
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"{\"password\": \"hunter2\" oops}", "JSON text could not be read: syntax error at byte 24"},
      {"{\"a\": 1}\0{\"secret\": 2}"s, "JSON text could not be read: a NUL byte at byte 9"},
      {"{\"coins\": 5}\0"s, "JSON text could not be read: a NUL byte at byte 13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log_.clearCaptured();
    JsonFailure failure = JsonFailure::None;
    EXPECT_FALSE(parseJson(c.text, &log_, &failure).has_value());
    EXPECT_EQ(failure, JsonFailure::BadText);
    EXPECT_EQ(log_.lines(), (std::vector<LogLine>{{LogLevel::Error, c.line}}));
  }
}

TEST_F(JsonTest, NestingUpToTheLimitIsRead) {
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth), &log_).has_value());
  // The object counts as a level too: 1 + 255 arrays makes the 256 allowed, and 1 + 256 is one too
  // many.
  EXPECT_TRUE(parseJson("{\"a\":" + nested(kMaxJsonDepth - 1) + "}", &log_).has_value());
  EXPECT_EQ(log_.lines().size(), 0u);
  EXPECT_FALSE(parseJson("{\"a\":" + nested(kMaxJsonDepth) + "}", &log_).has_value());
  EXPECT_EQ(log_.count("JSON text could not be read: nested deeper than 256 levels"), 1u);
}

class JsonReadTest : public JsonTest {
 protected:
  const Json object_ = Json::parse(R"({
      "int": 5, "negative": -7, "max": 2147483647, "min": -2147483648,
      "aboveMax": 2147483648, "belowMin": -2147483649, "huge": 99999999999999999999,
      "fraction": 1.5, "wholeFloat": 5.0, "exponent": 1e3, "float": 0.25, "bigFloat": 3e38,
      "negativeWhole": -7.0, "lastExactWhole": 16777215.0, "firstInexactWhole": 16777216.0,
      "digits": "5", "text": "hi", "empty": "", "true": true, "false": false,
      "null": null, "list": [1], "object": {}
  })");

  // Checks that a refused member (present but wrong) is logged and a missing one is not.
  template <typename T>
  void expectRead(std::optional<T> got, std::optional<T> want, const char* key) {
    EXPECT_EQ(got, want);
    // A key that is present although no value is wanted must have been refused and logged once; an
    // absent one must log nothing. Reading digits as an int gives one error, reading absent gives
    // none.
    const bool refused = !want.has_value() && object_.contains(key);
    EXPECT_EQ(log_.countErrors(), refused ? 1u : 0u);
    log_.clearCaptured();
  }
};

TEST_F(JsonReadTest, ReadIntTakesWholeNumbersInRangeHoweverTheyAreWritten) {
  // Whole numbers written as floats are taken up to 16777215. From there on a float cannot tell
  // neighbours apart: 16777217.0 in the text is read as 16777216.0, so the number written is no
  // longer certain. Integers are held to the 32-bit range, where 2147483647 passes and 2147483648
  // does not.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"int", 5},
      {"negative", -7},
      {"max", std::numeric_limits<int>::max()},
      {"min", std::numeric_limits<int>::min()},
      {"aboveMax", std::nullopt},
      {"belowMin", std::nullopt},
      {"huge", std::nullopt},
      {"fraction", std::nullopt},
      {"wholeFloat", 5},
      {"exponent", 1000},
      {"negativeWhole", -7},
      {"lastExactWhole", 16777215},
      {"firstInexactWhole", std::nullopt},
      {"bigFloat", std::nullopt},
      {"digits", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"list", std::nullopt},
      {"absent", std::nullopt},
  };
  for (const auto& [key, want] : cases) {
    SCOPED_TRACE(key);
    expectRead(readInt(object_, key, &log_), want, key);
  }
}

TEST_F(JsonReadTest, ReadFloatTakesAnyFiniteNumber) {
  // JSON text cannot spell infinity, so it is put into a copy of the parsed object. The library
  // prints it as null, which is what the log line shows.
  Json withInfinity = object_;
  withInfinity["infinity"] = std::numeric_limits<float>::infinity();
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"float", 0.25f},         {"fraction", 1.5f},     {"int", 5.0f},
      {"negative", -7.0f},      {"bigFloat", 3e38f},    {"digits", std::nullopt},
      {"true", std::nullopt},   {"null", std::nullopt}, {"object", std::nullopt},
      {"absent", std::nullopt},
  };
  for (const auto& [key, want] : cases) {
    SCOPED_TRACE(key);
    expectRead(readFloat(object_, key, &log_), want, key);
  }
  EXPECT_EQ(readFloat(withInfinity, "infinity", &log_), std::nullopt);
  EXPECT_EQ(log_.count("JSON member \"infinity\" is not a finite number: null"), 1u);
}

TEST_F(JsonReadTest, ReadBoolAndReadStringTakeOnlyTheirOwnType) {
  const std::pair<const char*, std::optional<bool>> bools[] = {
      {"true", true},         {"false", false},       {"int", std::nullopt},
      {"text", std::nullopt}, {"null", std::nullopt}, {"absent", std::nullopt},
  };
  for (const auto& [key, want] : bools) {
    SCOPED_TRACE(key);
    expectRead(readBool(object_, key, &log_), want, key);
  }
  // An empty string is a value that was found, not the same as nothing.
  const std::pair<const char*, std::optional<std::string>> strings[] = {
      {"text", "hi"},           {"empty", ""},          {"int", std::nullopt},
      {"true", std::nullopt},   {"null", std::nullopt}, {"list", std::nullopt},
      {"absent", std::nullopt},
  };
  for (const auto& [key, want] : strings) {
    SCOPED_TRACE(key);
    expectRead(readString(object_, key, &log_), want, key);
  }
}

TEST_F(JsonReadTest, RefusalLineNamesTheMemberAndShowsTheValue) {
  EXPECT_EQ(readInt(object_, "fraction", &log_), std::nullopt);
  EXPECT_EQ(readString(object_, "list", &log_), std::nullopt);
  EXPECT_EQ(readBool(object_, "digits", &log_), std::nullopt);
  Json longText = Json::object();
  longText["name"] = std::string(100, 'x');
  // Quoted, the value is 102 characters long. The log shows the first 60, the opening quote and 59
  // x, and then three dots.
  EXPECT_EQ(readInt(longText, "name", &log_), std::nullopt);
  const std::vector<LogLine> want = {
      {LogLevel::Error, "JSON member \"fraction\" is not a 32-bit whole number: 1.5"},
      {LogLevel::Error, "JSON member \"list\" is not a string: [1]"},
      {LogLevel::Error, "JSON member \"digits\" is not true or false: \"5\""},
      {LogLevel::Error,
       "JSON member \"name\" is not a 32-bit whole number: \"" + std::string(59, 'x') + "..."},
  };
  EXPECT_EQ(log_.lines(), want);
}

TEST_F(JsonReadTest, ReadsFromSomethingOtherThanAnObjectFindNothing) {
  // The last text is a string equal to the key, which is still not a member. A value that is no
  // object counts as having no members, so nothing is logged.
  for (const char* text : {"[5]", "5", "null", "\"int\""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readInt(*parseJson(text), "int", &log_), std::nullopt);
  }
  EXPECT_EQ(log_.lines().size(), 0u);
}

}  // namespace
}  // namespace platform
