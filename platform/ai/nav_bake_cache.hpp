#pragma once
// The meshes baked so far in this process, by what they were baked from: a battlefield whose
// geometry and settings come again (the next mission on it, a restart) gets a copy of the mesh
// it had, bit for bit, instead of a bake that would make the same one.
//
// What is kept is Detour's own data for the mesh, never a mesh in use: each NavMesh loads a
// copy of its own, since Detour writes its links into the data it is given.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct NavBakeSettings;
struct NavGeometry;

// Detour's data for a mesh baked whole, and what the NavMesh reports of it.
struct BakedNavData {
  std::vector<unsigned char> bytes;
  float cellSize = 0.0f;
  int polygons = 0;
};

class NavBakeCache {
 public:
  // Inputs this many are kept; the one used longest ago goes first.
  static constexpr std::size_t kCapacity = 48;

  // The process's own.
  static NavBakeCache& shared();

  // The SHA-256 digest of everything a bake reads (empty if it could not be made).
  static std::string key(const NavGeometry& geometry, const NavBakeSettings& settings);
  // What was baked from the inputs of that digest, if it is kept.
  std::shared_ptr<const BakedNavData> find(const std::string& key);
  void keep(const std::string& key, std::shared_ptr<const BakedNavData> data);
  void clear();
  std::size_t size() const;
  // Bakes answered from here, for the benchmarks and tests.
  std::uint64_t hits() const;

 private:
  struct Entry;
  struct State;
  NavBakeCache();
  ~NavBakeCache();
  std::unique_ptr<State> state_;
};

}  // namespace platform
