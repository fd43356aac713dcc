#pragma once
// Readable class names for log lines: demangled, without the namespace.

#include <string>
#include <typeinfo>

namespace platform {

std::string demangledTypeName(const std::type_info& type);

}  // namespace platform
