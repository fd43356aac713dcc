#include "platform/ai/nav_bake_cache.hpp"

#include <algorithm>
#include <mutex>
#include <string>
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

// A digest of everything the bake reads: the settings field by field (the struct has padding a
// byte copy would read), then the triangles' corners and indices as they are.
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
  return sha256Hex(bytes);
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
