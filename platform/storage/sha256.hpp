#pragma once
// SHA-256 digests, used to tell a save file we wrote from one that was changed or cut short.

#include <string>
#include <string_view>

namespace platform {

// The SHA-256 digest of `bytes` as 64 lowercase hex digits. Gives an empty string in the
// practically impossible case that the digest cannot be computed, so a comparison against a
// stored digest fails rather than passes.
std::string sha256Hex(std::string_view bytes);

}  // namespace platform
