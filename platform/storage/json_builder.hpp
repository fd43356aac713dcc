#pragma once
// Builds a Json value from the parser's events in time linear in the text. The ordered object
// keeps its members in a vector and finds a key by walking it, so the parser's own way of adding
// members (look the key up, then append) costs time in the square of an object's size: a 1 MiB
// save of small members took tens of seconds. This builder appends members directly and finds a
// repeated key through a hash index, which it builds only for objects big enough to need one.
// Of repeated keys the last value counts, at the place of the first, as with the parser's own.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/fwd.hpp"

namespace platform {

class LinearJsonBuilder {
 public:
  enum class Fault { None, Syntax, NumberOutOfRange, TooDeep };

  explicit LinearJsonBuilder(Json& root);
  ~LinearJsonBuilder();
  LinearJsonBuilder(const LinearJsonBuilder&) = delete;
  LinearJsonBuilder& operator=(const LinearJsonBuilder&) = delete;

  // Why the parse stopped, and at which byte (for a syntax error).
  Fault fault() const { return fault_; }
  std::size_t faultByte() const { return faultByte_; }

  // --- the parser's events (nlohmann's SAX interface) ---
  bool null();
  bool boolean(bool value);
  bool number_integer(Json::number_integer_t value);
  bool number_unsigned(Json::number_unsigned_t value);
  bool number_float(Json::number_float_t value, const std::string& text);
  bool string(std::string& value);
  bool binary(Json::binary_t& value);
  bool start_object(std::size_t elements);
  bool key(std::string& name);
  bool end_object();
  bool start_array(std::size_t elements);
  bool end_array();
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error);

 private:
  class KeyIndex;
  struct Open {
    Json* container;
    Json* slot = nullptr;  // where an object's next value goes
    std::unique_ptr<KeyIndex> index;
  };

  bool put(Json&& value);
  bool open(Json&& container);
  bool close();
  Json* findMember(Open& object, const std::string& name);

  Json& root_;
  std::vector<Open> stack_;
  Fault fault_ = Fault::None;
  std::size_t faultByte_ = 0;
};

}  // namespace platform
