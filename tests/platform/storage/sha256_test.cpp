/*
 * Runs sha256Hex over a table of inputs with known digests and compares the lowercase hex text,
 * tracing each case by name so a failure tells which input broke.
 */
#include "platform/storage/sha256.hpp"

#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

struct DigestCase {
  const char* name;
  // A std::string carries its own length, so the case "a\0b"s holds 3 bytes; the same literal
  // without the s suffix would convert to the 1 byte "a" and no longer test the zero byte.
  std::string input;
  const char* digest;
};

TEST(Sha256, MatchesPublishedVectors) {
  using namespace std::string_literals;
  const DigestCase cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"896 bits",
       "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
       "nopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {"one million a", std::string(1'000'000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // Save files are bytes, not C strings: a zero byte must not end the input.
      {"embedded zero byte", "a\0b"s,
       "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const DigestCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sha256Hex(c.input), c.digest);
  }
}

}  // namespace
}  // namespace platform
