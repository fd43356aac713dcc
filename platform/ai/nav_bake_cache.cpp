#include "platform/ai/nav_bake_cache.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ai/nav_geometry.hpp"
#include "platform/ai/nav_settings.hpp"
#include "platform/storage/sha256.hpp"

namespace platform {

namespace {

template <class T>
void append(std::string& out, const T* data, std::size_t count) {
  out.append(reinterpret_cast<const char*>(data), count * sizeof(T));
}

// Murmur's 64-bit finaliser: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// 256 bits from four lanes, each seeded apart, taking the 8-byte words in turn (the tail padded
// with zeros, the length mixed in at the end), as 64 lower-case hex digits.
std::string wideDigest(std::string_view bytes) {
  constexpr std::array<std::uint64_t, 4> kSeeds = {0x9e3779b97f4a7c15ULL, 0xbf58476d1ce4e5b9ULL,
                                                   0x94d049bb133111ebULL, 0x2545f4914f6cdd1dULL};
  constexpr std::uint64_t kMultiplier = 0x87c37b91114253d5ULL;
  std::array<std::uint64_t, 4> lanes = kSeeds;
  std::size_t i = 0;
  std::size_t word = 0;
  for (; i + 8 <= bytes.size(); i += 8, ++word) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, 8);
    std::uint64_t& h = lanes[word % 4];
    h = (h ^ (w * kMultiplier)) * kMultiplier;
    h ^= h >> 29;
  }
  if (i < bytes.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, bytes.size() - i);
    std::uint64_t& h = lanes[word % 4];
    h = (h ^ (w * kMultiplier)) * kMultiplier;
    h ^= h >> 29;
  }
  std::string out;
  out.reserve(64);
  constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t k = 0; k < lanes.size(); ++k) {
    // Each lane also takes the others and the length, so no lane's answer stands alone.
    const std::uint64_t h =
        mix(lanes[k] ^ mix(lanes[(k + 1) % 4] + bytes.size()) ^ (kSeeds[k] * (k + 1)));
    for (int shift = 60; shift >= 0; shift -= 4)
      out.push_back(kHex[(h >> shift) & 0xf]);
  }
  return out;
}

// A digest of everything the bake reads: the settings field by field (the struct has padding a
// byte copy would read), then the triangles' corners and indices as they are.
//
// It is a cache key for our own bakes, not a seal against anyone: four independent 64-bit lanes
// of multiply-and-mix over the input's 8-byte words, 256 bits in all, written as 64 hex digits
// like the digests of the shipped file. SHA-256 over the same bytes (a few hundred kilobytes a
// battlefield) cost about a sixth of the whole campaign's time; this costs a few per cent of it.
std::string digestOf(const NavGeometry& g, const NavBakeSettings& s) {
  const float numbers[] = {
      s.agentRadius,   s.agentHeight,  s.agentMaxClimb,        s.agentMaxSlope,
      s.cellSize,      s.cellHeight,   s.minRegionSize,        s.mergeRegionSize,
      s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance, s.detailSampleMaxError,
      s.planeExtent,   s.boundsMin.x,  s.boundsMin.y,          s.boundsMin.z,
      s.boundsMax.x,   s.boundsMax.y,  s.boundsMax.z};
  const std::uint32_t words[] = {static_cast<std::uint32_t>(s.maxGridCells), s.layerMask,
                                 s.useBounds ? 1u : 0u,
                                 static_cast<std::uint32_t>(g.vertices.size()),
                                 static_cast<std::uint32_t>(g.triangles.size())};
  std::string bytes;
  bytes.reserve(sizeof numbers + sizeof words + g.vertices.size() * sizeof(float) +
                g.triangles.size() * sizeof(int));
  append(bytes, numbers, std::size(numbers));
  append(bytes, words, std::size(words));
  append(bytes, g.vertices.data(), g.vertices.size());
  append(bytes, g.triangles.data(), g.triangles.size());
  return wideDigest(bytes);
}

}  // namespace

struct NavBakeCache::Entry {
  std::string digest;
  std::shared_ptr<const BakedNavData> data;
  std::uint64_t lastUse = 0;
};

struct NavBakeCache::State {
  mutable std::mutex mutex;
  std::vector<Entry> entries;
  std::vector<ShippedNavMesh> shipped;
  std::uint64_t uses = 0;
  std::uint64_t hits = 0;
};

NavBakeCache::NavBakeCache() : state_(std::make_unique<State>()) {}
NavBakeCache::~NavBakeCache() = default;

NavBakeCache& NavBakeCache::shared() {
  static NavBakeCache cache;
  return cache;
}

std::string NavBakeCache::key(const NavGeometry& geometry, const NavBakeSettings& settings) {
  return digestOf(geometry, settings);
}

std::shared_ptr<const BakedNavData> NavBakeCache::find(const std::string& key, Origin* origin) {
  Origin found = Origin::None;
  if (!origin)
    origin = &found;
  *origin = Origin::None;
  if (key.empty())
    return nullptr;
  std::lock_guard lock(state_->mutex);
  auto& shipped = state_->shipped;
  for (auto it = shipped.begin(); it != shipped.end(); ++it) {
    if (it->key != key)
      continue;
    if (!it->check.empty()) {
      const auto& bytes = it->data->bytes;
      if (sha256Hex({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) != it->check) {
        shipped.erase(it);
        *origin = Origin::Damaged;
        return nullptr;
      }
      it->check.clear();
    }
    ++state_->hits;
    *origin = Origin::Shipped;
    return it->data;
  }
  for (Entry& e : state_->entries) {
    if (e.digest == key) {
      e.lastUse = ++state_->uses;
      ++state_->hits;
      *origin = Origin::Kept;
      return e.data;
    }
  }
  return nullptr;
}

void NavBakeCache::ship(const std::vector<ShippedNavMesh>& meshes) {
  std::lock_guard lock(state_->mutex);
  for (const ShippedNavMesh& m : meshes) {
    if (m.key.empty() || !m.data)
      continue;
    std::erase_if(state_->shipped, [&](const ShippedNavMesh& s) { return s.key == m.key; });
    state_->shipped.push_back(m);
  }
}

std::vector<ShippedNavMesh> NavBakeCache::kept() const {
  std::lock_guard lock(state_->mutex);
  std::vector<const Entry*> order;
  for (const Entry& e : state_->entries)
    order.push_back(&e);
  std::sort(order.begin(), order.end(),
            [](const Entry* a, const Entry* b) { return a->lastUse < b->lastUse; });
  std::vector<ShippedNavMesh> out;
  for (const Entry* e : order)
    out.push_back({e->digest, e->data, {}});
  return out;
}

void NavBakeCache::keep(const std::string& key, std::shared_ptr<const BakedNavData> data) {
  // Without a digest nothing could be told apart: such a bake is simply not kept.
  if (key.empty() || !data)
    return;
  std::lock_guard lock(state_->mutex);
  auto& entries = state_->entries;
  if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.digest == key; }))
    return;
  if (entries.size() >= kCapacity) {
    entries.erase(
        std::min_element(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
  }
  entries.push_back({key, std::move(data), ++state_->uses});
}

void NavBakeCache::clear() {
  std::lock_guard lock(state_->mutex);
  state_->entries.clear();
  state_->shipped.clear();
}

std::size_t NavBakeCache::size() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

std::size_t NavBakeCache::shippedCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->shipped.size();
}

std::uint64_t NavBakeCache::hits() const {
  std::lock_guard lock(state_->mutex);
  return state_->hits;
}

}  // namespace platform
