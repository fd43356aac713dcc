#include "platform/storage/json.hpp"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/engine/log.hpp"
#include "platform/storage/json_builder.hpp"

namespace platform {

namespace {

// Enough of a wrong value to recognise it in the log without copying a whole subtree there.
constexpr std::size_t kMaxShownValueLength = 60;

std::string shownValue(const Json& value) {
  std::string text;
  try {
    // The replace handler matters here: the default one throws on invalid UTF-8, and a bad string
    // would then be logged only as unprintable.
    text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    return "(unprintable)";
  }
  if (text.size() > kMaxShownValueLength) {
    text.resize(kMaxShownValueLength);
    text += "...";
  }
  return text;
}

// The pointer refers into `object`, so it is good only while that object lives unchanged. Null
// means absent; a member holding JSON null is found, and the typed readers then report it as a
// wrong type.
const Json* findMember(const Json& object, std::string_view key) {
  if (!object.is_object())
    return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void reportWrongType(Log* log, std::string_view key, std::string_view wanted, const Json& value) {
  if (log == nullptr)
    return;
  log->error("JSON member \"" + std::string(key) + "\" is not " + std::string(wanted) + ": " +
             shownValue(value));
}

// Below this a float holds every whole number exactly, so a whole float read is the number
// written (2^24).
constexpr float kExactWholeFloats = 16777216.0f;

std::optional<int> toInt(const Json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (value.is_number_float()) {
    // Another writer may put a whole number as "1.0" or "1e3": it is the integer it equals.
    // Beyond 2^24 a float no longer tells which whole number was written, so it is refused.
    const float number = value.get<float>();
    if (std::isfinite(number) && std::trunc(number) == number &&
        std::abs(number) < kExactWholeFloats)
      return static_cast<int>(number);
  } else if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(kMax))
      return static_cast<int>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= kMin && number <= kMax)
      return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<float> toFloat(const Json& value) {
  if (!value.is_number())
    return std::nullopt;
  float number = 0.0f;
  if (value.is_number_float()) {
    number = value.get<float>();
  } else if (value.is_number_unsigned()) {
    // Large whole numbers round to the nearest float: 16777217 becomes 16777216.
    number = static_cast<float>(value.get<std::uint64_t>());
  } else {
    number = static_cast<float>(value.get<std::int64_t>());
  }
  if (!std::isfinite(number))
    return std::nullopt;
  return number;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, Log* log, JsonFailure* failure) {
  const auto refuse = [&](JsonFailure why, const std::string& reason) -> std::optional<Json> {
    if (failure != nullptr)
      *failure = why;
    if (log != nullptr)
      log->error("JSON text could not be read: " + reason);
    return std::nullopt;
  };
  if (failure != nullptr)
    *failure = JsonFailure::None;
  // The parser takes a NUL byte for the end of the text, so whatever follows one would go
  // unseen: a good file with bytes after it must not pass for a good file.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return refuse(JsonFailure::BadText, "a NUL byte at byte " + std::to_string(nul + 1));

  // The parser's own messages quote the text around the fault, which may be a player's data:
  // the log gets the kind of fault and where it is, never the text.
  try {
    Json value;
    LinearJsonBuilder builder(value);
    if (Json::sax_parse(text, &builder, Json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/false)) {
      return value;
    }
    switch (builder.fault()) {
      case LinearJsonBuilder::Fault::TooDeep:
        return refuse(JsonFailure::BadText,
                      "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      case LinearJsonBuilder::Fault::NumberOutOfRange:
        return refuse(JsonFailure::BadText, "a number out of range");
      case LinearJsonBuilder::Fault::Syntax:
        return refuse(JsonFailure::BadText,
                      "syntax error at byte " + std::to_string(builder.faultByte()));
      case LinearJsonBuilder::Fault::None:
        break;
    }
    return refuse(JsonFailure::BadText, "not valid JSON");
  } catch (const std::bad_alloc&) {
    return refuse(JsonFailure::OutOfMemory, "out of memory");
  } catch (const std::length_error&) {
    return refuse(JsonFailure::OutOfMemory, "out of memory");
  } catch (const std::exception&) {
    return refuse(JsonFailure::BadText, "not valid JSON");
  }
}

std::string dumpJsonPretty(const Json& json, int indent) {
  return json.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::optional<int> readInt(const Json& object, std::string_view key, Log* log) {
  const Json* value = findMember(object, key);
  if (value == nullptr)
    return std::nullopt;
  auto result = toInt(*value);
  if (!result)
    reportWrongType(log, key, "a 32-bit whole number", *value);
  return result;
}

std::optional<float> readFloat(const Json& object, std::string_view key, Log* log) {
  const Json* value = findMember(object, key);
  if (value == nullptr)
    return std::nullopt;
  auto result = toFloat(*value);
  if (!result)
    reportWrongType(log, key, "a finite number", *value);
  return result;
}

std::optional<bool> readBool(const Json& object, std::string_view key, Log* log) {
  const Json* value = findMember(object, key);
  if (value == nullptr)
    return std::nullopt;
  // No conversion is made: 0, 1 and "true" are refused and logged.
  if (value->is_boolean())
    return value->get<bool>();
  reportWrongType(log, key, "true or false", *value);
  return std::nullopt;
}

std::optional<std::string> readString(const Json& object, std::string_view key, Log* log) {
  const Json* value = findMember(object, key);
  if (value == nullptr)
    return std::nullopt;
  if (value->is_string())
    return value->get<std::string>();
  reportWrongType(log, key, "a string", *value);
  return std::nullopt;
}

}  // namespace platform
