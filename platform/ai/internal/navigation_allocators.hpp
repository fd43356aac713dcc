#pragma once
// Recast and Detour take their memory through our allocators from the first bake or crowd on:
// an allocation that fails throws std::bad_alloc, as ours do, instead of handing back null,
// which some of Recast's own steps would go on to use.

namespace platform::detail {

void useThrowingNavigationAllocators();

}  // namespace platform::detail
