/*
 * Packs baked meshes into one string of bytes and unpacks them again. Writer and reader share the
 * constants and word helpers below, and must handle the fields in the same order, since nothing in
 * the file marks where one begins. Reading stops at the first fault and returns no meshes at all,
 * even if earlier ones were whole. It checks only the form of the digests; the data's digest is
 * passed on for a later comparison.
 */
#include "platform/ai/nav_mesh_file.hpp"

#include <cstdint>
#include <cstring>

#include "platform/ai/nav_bake_cache.hpp"
#include "platform/storage/sha256.hpp"

namespace platform {

namespace {

constexpr std::string_view kMagic = "PDNAVMSH";
// Compared for equality when read, so a change to the layout needs a new number here and new
// files.
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kDigestSize = 64;

// Lowest byte first: 500 is 0x1f4 and is written as f4 01 00 00.
void putWord(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// A view into the mesh's own bytes, valid only while that mesh lives.
std::string_view dataOf(const BakedNavData& d) {
  return {reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size()};
}

// Reads the file front to back; every read fails once the bytes run out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  // On failure neither `out` nor the position changes. The view points into the caller's bytes, so
  // anything kept must be copied.
  bool take(std::size_t n, std::string_view& out) {
    if (rest_.size() < n)
      return false;
    out = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
  }
  bool word(std::uint32_t& v) {
    std::string_view b;
    if (!take(4, b))
      return false;
    v = 0;
    // Goes from the last byte to the first, undoing putWord. Without the cast, a byte of 0x80 or
    // more could be sign-extended and spoil the higher bits.
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    return true;
  }
  bool empty() const { return rest_.empty(); }
  std::size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// Upper-case digits are refused. An empty string passes the loop and fails on its length.
bool isDigest(std::string_view s) {
  for (const char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  }
  return s.size() == kDigestSize;
}

// A float's bits as a word and back (the browser build's library has no std::bit_cast yet).
std::uint32_t bitsOf(float f) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  std::uint32_t w = 0;
  std::memcpy(&w, &f, sizeof w);
  return w;
}

float floatOf(std::uint32_t w) {
  float f = 0.0f;
  std::memcpy(&f, &w, sizeof f);
  return f;
}

}  // namespace

// Each mesh needs non-null data and a key of exactly 64 characters, as no key length is written.
// The data digest is computed afresh; the mesh's own `check` is not used.
std::string writeNavMeshFile(const std::vector<ShippedNavMesh>& meshes) {
  std::string out(kMagic);
  putWord(out, kVersion);
  putWord(out, static_cast<std::uint32_t>(meshes.size()));
  for (const ShippedNavMesh& m : meshes) {
    out += m.key;
    out += sha256Hex(dataOf(*m.data));
    putWord(out, bitsOf(m.data->cellSize));
    putWord(out, static_cast<std::uint32_t>(m.data->polygons));
    putWord(out, static_cast<std::uint32_t>(m.data->bytes.size()));
    out += dataOf(*m.data);
  }
  return out;
}

std::optional<std::vector<ShippedNavMesh>> readNavMeshFile(std::string_view bytes,
                                                           std::string& error) {
  Reader in(bytes);
  std::string_view magic;
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!in.take(kMagic.size(), magic) || magic != kMagic) {
    error = "not a file of baked navigation meshes";
    return std::nullopt;
  }
  if (!in.word(version) || version != kVersion) {
    error = "a file of baked navigation meshes of another version";
    return std::nullopt;
  }
  if (!in.word(count)) {
    error = "cut short";
    return std::nullopt;
  }
  std::vector<ShippedNavMesh> meshes;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view key, check, data;
    std::uint32_t cellSize = 0, polygons = 0, size = 0;
    // The order of these reads is the file's layout. `size` is held against the bytes left before
    // anything is allocated, so a wrong size ends here as cut short.
    if (!in.take(kDigestSize, key) || !in.take(kDigestSize, check) || !in.word(cellSize) ||
        !in.word(polygons) || !in.word(size) || !in.take(size, data)) {
      error = "cut short in mesh " + std::to_string(i + 1) + " of " + std::to_string(count);
      return std::nullopt;
    }
    if (!isDigest(key) || !isDigest(check)) {
      error = "mesh " + std::to_string(i + 1) + " of " + std::to_string(count) + " is damaged";
      return std::nullopt;
    }
    auto baked = std::make_shared<BakedNavData>();
    const auto* first = reinterpret_cast<const unsigned char*>(data.data());
    // Copied, because the result outlives the caller's bytes.
    baked->bytes.assign(first, first + data.size());
    baked->cellSize = floatOf(cellSize);
    baked->polygons = static_cast<int>(polygons);
    meshes.push_back({std::string(key), std::move(baked), std::string(check)});
  }
  // Bytes left over mean the count and the contents disagree, so the whole file is refused.
  if (!in.empty()) {
    error = std::to_string(in.left()) + " bytes after the last mesh";
    return std::nullopt;
  }
  return meshes;
}

}  // namespace platform
