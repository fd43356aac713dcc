/*
 * Demangles through the C++ ABI, falls back to the raw name on failure, then cuts at the last
 * `::`.
 */
#include "platform/engine/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string demangledTypeName(const std::type_info& type) {
  const char* raw = type.name();
  int status = 0;
  // The demangler allocates its result with malloc, so std::free releases it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : raw;
  // Log lines read better without the namespace.
  if (auto colon = name.rfind("::"); colon != std::string::npos)
    name = name.substr(colon + 2);
  return name;
}

}  // namespace platform
