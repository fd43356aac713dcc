#pragma once
// The source tree's layer order as a checker. The order itself is written once, as the `layers`
// block of the "Layers" section of docs/ARCHITECTURE.md: this reads that block and lists every
// #include of the tree that goes against it, with every file or folder it cannot place.
//
// The block, one rule a line, top to bottom:
//   app                                   a layer: one folder, or several that know nothing of
//   menus cinematics                      each other; each sees the layers below it
//   app/desktop: sees no platform/ai      a folder that must not include these, below it or not
//   free: tests bench fuzz                folders outside the order, which may include anything
// A file belongs to the deepest folder of the list that holds it. Only the top layer may include
// the window system's headers (SDL, OpenGL and the developer overlay drawn through them).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Layering {
  struct Narrower {
    std::string folder;
    std::vector<std::string> unseen;
  };
  // Top to bottom.
  std::vector<std::vector<std::string>> layers;
  std::vector<Narrower> narrower;
  std::vector<std::string> free;
};

// The `layers` block of `document`, or none with `error` saying what is wrong with it.
std::optional<Layering> parseLayering(std::string_view document, std::string& error);

struct Violation {
  std::string file;  // relative to the root; a folder for a folder's fault
  int line = 0;      // 0 when the fault is not one line's
  std::string include;
  std::string why;
};

// "platform/kit/weapon.cpp:19: #include "platform/ui/text.hpp": platform/kit (layer 10) ...".
std::string describe(const Violation& violation);

// Every include of the .hpp and .cpp files under `root` that goes against `layering`, in file
// order, then every file or folder that the list cannot place.
std::vector<Violation> layerViolations(const std::filesystem::path& root, const Layering& layering);

}  // namespace layers
