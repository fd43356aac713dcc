#pragma once
// The navigation meshes the game ships with. The build runs every mission of every mode up to
// its battlefield's bake and writes what came out beside the executable ("navmeshes.bin", put
// under share/paradrop when installed); every run reads the file as it starts, into the bake
// cache, so no mission bakes while the game is played. A battlefield whose geometry is not what
// was shipped (the file is from another build) is baked as it loads, as without the file.

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace platform {
class Log;
}

namespace app {

inline constexpr std::string_view kShippedNavMeshFile = "navmeshes.bin";

// Where a run looks for the file, in order: beside the executable, then in ../share/paradrop.
std::vector<std::filesystem::path> shippedNavMeshPlaces();
// Reads the first of `places` that is there into the bake cache and says so in `log`; a file
// that cannot be read or is damaged is an error line and ships nothing. False when nothing was
// shipped.
bool loadShippedNavMeshes(platform::Log& log, const std::vector<std::filesystem::path>& places);
// The same, from the usual places and once a process: the cache lives as long as the process.
void loadShippedNavMeshesOnce(platform::Log& log);

// `paradrop navmeshes FILE`, a step of the build: opens every mission of every mode up to its
// bake and writes every mesh baked to FILE. Exit 0, or 1 with why on `err`.
int writeShippedNavMeshes(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace app
