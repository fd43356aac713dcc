#include "platform/storage/json_builder.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/storage/json.hpp"

namespace platform {

namespace {

using Object = Json::object_t;
// The ordered object is a vector of members underneath; appending there skips its search.
using Members = Object::Container;

// Objects up to this size are searched member by member: an index would cost more than it saves.
constexpr std::size_t kLinearSearchMembers = 16;

}  // namespace

// The positions of an object's members, hashed by their names, which stay in the object itself:
// an open-addressed table of (hash, position) pairs, kept at most half full, so a lookup is a
// probe or two and growing never hashes a name again.
class LinearJsonBuilder::KeyIndex {
 public:
  explicit KeyIndex(const Members& members) : members_(members) {
    grow(members.size() * 4);
    for (std::size_t i = 0; i < members.size(); ++i)
      place(hashOf(members[i].first), i);
  }
  std::optional<std::size_t> find(std::string_view name) const {
    const std::uint32_t hash = hashOf(name);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Slot slot = slots_[at];
      if (slot.position == kEmpty)
        return std::nullopt;
      if (slot.hash == hash && members_[slot.position].first == name)
        return slot.position;
    }
  }
  // The member at `position` was just appended, and its name is in no other member.
  void add(std::size_t position) {
    if ((count_ + 1) * 2 > slots_.size())
      grow(slots_.size() * 2);
    place(hashOf(members_[position].first), position);
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = 0xffffffffu;

  static std::uint32_t hashOf(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  }
  void place(std::uint32_t hash, std::size_t position) {
    std::size_t at = hash & mask_;
    while (slots_[at].position != kEmpty)
      at = (at + 1) & mask_;
    slots_[at] = Slot{hash, static_cast<std::uint32_t>(position)};
    ++count_;
  }
  void grow(std::size_t wanted) {
    std::size_t size = 64;
    while (size < wanted)
      size *= 2;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    mask_ = size - 1;
    count_ = 0;
    for (const Slot& slot : old) {
      if (slot.position != kEmpty)
        place(slot.hash, slot.position);
    }
  }

  const Members& members_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

LinearJsonBuilder::LinearJsonBuilder(Json& root) : root_(root) {}
LinearJsonBuilder::~LinearJsonBuilder() = default;

bool LinearJsonBuilder::put(Json&& value) {
  if (stack_.empty()) {
    root_ = std::move(value);
    return true;
  }
  Open& top = stack_.back();
  if (top.container->is_array()) {
    top.container->get_ref<Json::array_t&>().push_back(std::move(value));
  } else {
    *top.slot = std::move(value);
  }
  return true;
}

bool LinearJsonBuilder::open(Json&& container) {
  // The containers around this one; printing a value again recurses once per level.
  if (stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
    fault_ = Fault::TooDeep;
    return false;
  }
  Json* placed = nullptr;
  if (stack_.empty()) {
    root_ = std::move(container);
    placed = &root_;
  } else if (Open& top = stack_.back(); top.container->is_array()) {
    auto& items = top.container->get_ref<Json::array_t&>();
    items.push_back(std::move(container));
    placed = &items.back();
  } else {
    *top.slot = std::move(container);
    placed = top.slot;
  }
  // Nothing is added to the parent while this container is open, so the pointer stays good.
  stack_.push_back(Open{placed, nullptr, nullptr});
  return true;
}

bool LinearJsonBuilder::close() {
  stack_.pop_back();
  return true;
}

Json* LinearJsonBuilder::findMember(Open& object, const std::string& name) {
  Members& members = object.container->get_ref<Object&>();
  if (object.index) {
    if (const auto position = object.index->find(name))
      return &members[*position].second;
    return nullptr;
  }
  for (auto& member : members) {
    if (member.first == name)
      return &member.second;
  }
  return nullptr;
}

bool LinearJsonBuilder::null() {
  return put(Json(nullptr));
}
bool LinearJsonBuilder::boolean(bool value) {
  return put(Json(value));
}
bool LinearJsonBuilder::number_integer(Json::number_integer_t value) {
  return put(Json(value));
}
bool LinearJsonBuilder::number_unsigned(Json::number_unsigned_t value) {
  return put(Json(value));
}
bool LinearJsonBuilder::number_float(Json::number_float_t value, const std::string&) {
  return put(Json(value));
}
bool LinearJsonBuilder::string(std::string& value) {
  return put(Json(std::move(value)));
}
bool LinearJsonBuilder::binary(Json::binary_t& value) {
  return put(Json::binary(std::move(value)));
}

bool LinearJsonBuilder::start_object(std::size_t) {
  return open(Json::object());
}

bool LinearJsonBuilder::key(std::string& name) {
  Open& object = stack_.back();
  if (Json* existing = findMember(object, name)) {
    *existing = nullptr;
    object.slot = existing;
    return true;
  }
  Members& members = object.container->get_ref<Object&>();
  members.emplace_back(std::move(name), nullptr);
  object.slot = &members.back().second;
  if (object.index) {
    object.index->add(members.size() - 1);
  } else if (members.size() > kLinearSearchMembers) {
    object.index = std::make_unique<KeyIndex>(members);
  }
  return true;
}

bool LinearJsonBuilder::end_object() {
  return close();
}

bool LinearJsonBuilder::start_array(std::size_t) {
  return open(Json::array());
}

bool LinearJsonBuilder::end_array() {
  return close();
}

bool LinearJsonBuilder::parse_error(std::size_t position, const std::string&,
                                    const nlohmann::detail::exception& error) {
  // 406 is the parser's "number overflow"; everything else it reports is the text's syntax.
  constexpr int kNumberOverflow = 406;
  fault_ = error.id == kNumberOverflow ? Fault::NumberOutOfRange : Fault::Syntax;
  faultByte_ = position;
  return false;
}

}  // namespace platform
