/*
 * Finds operations by a linear search in the order they were added, so the first of two equal
 * names wins.
 */
#include "platform/engine/operations.hpp"

#include <iterator>

namespace platform {

std::string_view opArgTypeName(std::size_t index) {
  // Must keep the order of OpArg's alternatives.
  static constexpr std::string_view kNames[] = {"none", "int", "float", "bool", "string"};
  return index < std::size(kNames) ? kNames[index] : "unknown";
}

const Operation* OperationTable::find(std::string_view name) const {
  for (const auto& op : ops_) {
    if (op.name == name)
      return &op;
  }
  return nullptr;
}

}  // namespace platform
