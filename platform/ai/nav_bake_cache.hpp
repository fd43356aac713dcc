#pragma once
// The meshes baked so far in this process, by what they were baked from: a battlefield whose
// geometry and settings come again (the next mission on it, a restart) gets a copy of the mesh
// it had, bit for bit, instead of a bake that would make the same one.
//
// What is kept is Detour's own data for the mesh, never a mesh in use: each NavMesh loads a
// copy of its own, since Detour writes its links into the data it is given.
//
// The meshes shipped with the game (nav_mesh_file.hpp) join it at start-up: they are found as
// the baked ones are, and are never pushed out by them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ai/nav_mesh_file.hpp"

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

  // A 256-bit digest of everything a bake reads, as 64 hex digits (empty if it could not be made).
  static std::string key(const NavGeometry& geometry, const NavBakeSettings& settings);
  enum class Origin {
    None,     // neither kept nor shipped
    Kept,     // baked before in this process
    Shipped,  // shipped with the game
    Damaged,  // shipped, but its data is not what was written: it is dropped
  };
  // What was baked from the inputs of that digest, if it is kept or shipped (a shipped one is
  // checked against its digest the first time); `origin`, when given, tells which.
  std::shared_ptr<const BakedNavData> find(const std::string& key, Origin* origin = nullptr);
  void keep(const std::string& key, std::shared_ptr<const BakedNavData> data);
  // Adds shipped meshes; one of a digest already shipped replaces it.
  void ship(const std::vector<ShippedNavMesh>& meshes);
  // Everything baked in this process and kept, the one used longest ago first.
  std::vector<ShippedNavMesh> kept() const;
  // Forgets the kept meshes and the shipped ones.
  void clear();
  // The kept ones (not the shipped).
  std::size_t size() const;
  std::size_t shippedCount() const;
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
