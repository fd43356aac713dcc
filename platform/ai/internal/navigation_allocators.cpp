/*
 * Routes the memory of Recast and Detour through malloc and free, with failure thrown rather than
 * returned.
 */
#include "platform/ai/internal/navigation_allocators.hpp"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <cstdlib>
#include <new>

namespace platform::detail {

namespace {

// malloc may return null for a size of zero, which throws here too.
void* allocateOrThrow(std::size_t size) {
  if (void* memory = std::malloc(size))
    return memory;
  throw std::bad_alloc();
}

void* recastAllocate(std::size_t size, rcAllocHint /*hint*/) {
  return allocateOrThrow(size);
}

void* detourAllocate(std::size_t size, dtAllocHint /*hint*/) {
  return allocateOrThrow(size);
}

void release(void* memory) {
  std::free(memory);
}

}  // namespace

void useThrowingNavigationAllocators() {
  // Allocator and release go in together, as malloc's memory must return through free.
  rcAllocSetCustom(recastAllocate, release);
  dtAllocSetCustom(detourAllocate, release);
}

}  // namespace platform::detail
