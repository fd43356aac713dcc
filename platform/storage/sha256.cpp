#include "platform/storage/sha256.hpp"

#include <array>

#include <sodium.h>

namespace platform {

std::string sha256Hex(std::string_view bytes) {
  // libsodium asks to be set up once before use. SHA-256 itself keeps no state of the set-up
  // (it picks no implementation and draws no randomness), so the digest is computed whatever
  // the set-up said.
  [[maybe_unused]] static const int setUp = sodium_init();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  if (crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size()) != 0) {
    return {};
  }
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (const unsigned char byte : digest) {
    hex.push_back(kHexDigits[byte >> 4]);
    hex.push_back(kHexDigits[byte & 0x0f]);
  }
  return hex;
}

}  // namespace platform
