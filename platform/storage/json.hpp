#pragma once
// JSON text in and out without exceptions: parsing that reports bad text as a log line, pretty
// printing, and typed member reads that refuse a value of the wrong type or range.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/fwd.hpp"
#include "platform/storage/fwd.hpp"

namespace platform {

inline constexpr int kJsonIndent = 4;
// Text with containers nested more deeply is refused: nothing we write comes near it, and
// printing such a value again would recurse once per level.
inline constexpr int kMaxJsonDepth = 256;

enum class JsonFailure {
  None,
  BadText,      // the text is not one valid JSON value
  OutOfMemory,  // the text may be fine, but there was no memory to read it
};

// The value in `text`, or nullopt when it is not valid JSON (UTF-8, one value, no comments, no
// NUL byte anywhere). With a log, the reason is written as "JSON text could not be read:
// <reason>", naming the kind of fault and its byte but never quoting the text. With `failure`,
// tells bad text from a lack of memory.
std::optional<Json> parseJson(std::string_view text, Log* log = nullptr,
                              JsonFailure* failure = nullptr);

// Pretty-printed UTF-8 text, members in their stored order, `indent` spaces per level (a
// negative indent gives one line). Bytes that are not valid UTF-8 print as U+FFFD.
std::string dumpJsonPretty(const Json& json, int indent = kJsonIndent);

// Typed reads of `object[key]`. They give nullopt when the member is missing (or `object` is no
// object) and when it has the wrong type or range; only the latter is written to the log, as
// "JSON member \"<key>\" is not <what was wanted>: <value>". Use `object.contains(key)` to tell
// the two apart.
//
// An int must be a whole number in the 32-bit range. Written with a fraction or an exponent (5.0,
// 1e3, as other writers put whole numbers) it is the integer it equals, but only below 2^24 in
// size: a number is read as a float, and beyond that a float may no longer hold the digits
// written. 1.5 is refused.
std::optional<int> readInt(const Json& object, std::string_view key, Log* log = nullptr);
// Any finite number; whole numbers are taken as floats.
std::optional<float> readFloat(const Json& object, std::string_view key, Log* log = nullptr);
std::optional<bool> readBool(const Json& object, std::string_view key, Log* log = nullptr);
std::optional<std::string> readString(const Json& object, std::string_view key, Log* log = nullptr);

}  // namespace platform
