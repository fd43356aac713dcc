// The source tree's includes follow the layer order of docs/ARCHITECTURE.md; the checker finds
// each kind of fault in a small tree made for it, and refuses a layer list it cannot read.

#include "tests/layers/include_layers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace layers {
namespace {

namespace fs = std::filesystem;
using platform::test::readBytes;
using platform::test::TempFolder;
using platform::test::writeBytes;

// Runs the checker on the real source tree, so a new include against the order fails here with its
// file and line.
TEST(IncludeLayers, EveryIncludeOfTheTreeFollowsTheLayerOrder) {
  const fs::path root = PARADROP_SOURCE_DIR;
  std::string error;
  const auto layering = parseLayering(readBytes(root / "docs/ARCHITECTURE.md"), error);
  // Stops the test when the block cannot be read, because `*layering` below would dereference an
  // empty optional.
  ASSERT_TRUE(layering) << "docs/ARCHITECTURE.md: " << error;
  std::string report;
  const std::vector<Violation> found = layerViolations(root, *layering);
  // All violations go into one report, so a single failing run shows the whole list instead of its
  // first entry.
  for (const Violation& v : found)
    report += describe(v) + "\n";
  EXPECT_TRUE(found.empty()) << found.size() << " against the layer order:\n" << report;
}

// Four layers from top to bottom: app, game, the pair lib/top and lib/side, then lib/base.
// app/front is no layer of its own: it counts as app, but lib/side is hidden from it. The prose in
// front makes the parser search for the block.
constexpr std::string_view kSmallOrder = R"(Some prose first.

```layers
app
game
lib/top lib/side
lib/base
app/front: sees no lib/side
free: tests
```
)";

// The parent folders are created from the file's path, so a test can place a file in a folder
// outside the list, such as lib/new.
void put(const TempFolder& tree, const std::string& file, const std::string& text) {
  fs::create_directories((tree.path() / file).parent_path());
  writeBytes(tree.path() / file, text);
}

TEST(IncludeLayers, TheCheckerFindsEachKindOfFaultAndNothingElse) {
  TempFolder tree;
  // Listed folders must exist or they are faults themselves. lib/side gets no file below, so
  // without this loop it would add an entry to the result.
  for (const char* folder : {"app/front", "game", "lib/top", "lib/side", "lib/base", "tests"})
    fs::create_directories(tree.path() / folder);
  // Allowed: downwards, within a folder, the window system at the top, anything from a free
  // folder, a commented-out include, and whatever a build folder holds.
  put(tree, "app/main.cpp",
      "#include \"app/front/draw.hpp\"\n#include \"game/a.hpp\"\n#include <SDL.h>\n");
  put(tree, "app/front/draw.cpp", "#include \"lib/top/t.hpp\"\n#include \"lib/side/s.hpp\"\n");
  put(tree, "game/a.hpp", "#pragma once\n#include \"lib/top/t.hpp\"\n#include <vector>\n");
  put(tree, "game/a.cpp",
      "#include \"game/a.hpp\"\n// #include \"app/main.hpp\"\n#include \"app/main.hpp\"\n");
  put(tree, "lib/top/t.hpp", "#include \"lib/base/b.hpp\"\n#include \"lib/side/s.hpp\"\n");
  put(tree, "lib/base/b.hpp", "#include <SDL2/SDL_video.h>\n#include <epoxy/gl.h>\n");
  // One fault of a different kind a line: upwards, written with spaces after the hash; into a free
  // folder; and into a folder the list does not name.
  put(tree, "lib/base/c.cpp",
      "#  include \"game/a.hpp\"\n#include \"tests/helper.hpp\"\n#include \"vendor/x.h\"\n");
  // lib/new has listed siblings under lib, so the file is reported. extra has no listed folder at
  // all, so the folder is reported instead.
  put(tree, "lib/new/n.cpp", "\n");
  put(tree, "extra/e.cpp", "\n");
  put(tree, "tests/t.cpp", "#include \"app/main.cpp\"\n#include <GL/gl.h>\n");
  put(tree, "build/default/CMakeCache.txt", "");
  // Outside a build folder this file would be a fault twice, for its SDL include and for its
  // place; the expected list has neither.
  put(tree, "build/default/CMakeFiles/id.cpp", "#include <SDL.h>\n");

  std::string error;
  const auto layering = parseLayering(kSmallOrder, error);
  ASSERT_TRUE(layering) << error;
  std::vector<std::string> found;
  for (const Violation& v : layerViolations(tree.path(), *layering))
    found.push_back(describe(v));
  // The order is part of the check: include faults by file and line first, then what could not be
  // placed.
  const std::vector<std::string> expected = {
      "app/front/draw.cpp:2: #include \"lib/side/s.hpp\": app/front sees no lib/side",
      "game/a.cpp:3: #include \"app/main.hpp\": game may not include app, a layer above it",
      "lib/base/b.hpp:1: #include <SDL2/SDL_video.h>: only the top layer sees the window system's "
      "headers",
      "lib/base/b.hpp:2: #include <epoxy/gl.h>: only the top layer sees the window system's "
      "headers",
      "lib/base/c.cpp:1: #include \"game/a.hpp\": lib/base may not include game, a layer above it",
      "lib/base/c.cpp:2: #include \"tests/helper.hpp\": tests is outside the layer order: no layer "
      "includes it",
      "lib/base/c.cpp:3: #include \"vendor/x.h\": it names no folder of the layer list",
      "lib/top/t.hpp:2: #include \"lib/side/s.hpp\": lib/top may not include lib/side: they share "
      "a "
      "layer",
      "extra: it holds sources but is in no layer and is not free",
      "lib/new/n.cpp: it lies in no folder of the layer list",
  };
  EXPECT_EQ(found, expected);
}

TEST(IncludeLayers, AListedFolderThatIsNotThereIsAFault) {
  TempFolder tree;
  fs::create_directories(tree.path() / "app");
  std::string error;
  // Parsing succeeds because the text is well formed; the missing folders show up once the list
  // meets the tree. "lost" is named in a `sees no` rule alone and is still checked.
  const auto layering = parseLayering("```layers\napp\ngone\napp: sees no lost\n```\n", error);
  ASSERT_TRUE(layering) << error;
  std::vector<std::string> found;
  for (const Violation& v : layerViolations(tree.path(), *layering))
    found.push_back(describe(v));
  EXPECT_EQ(found, (std::vector<std::string>{
                       "gone: the layer list names it, but it is no folder of the tree",
                       "lost: the layer list names it, but it is no folder of the tree"}));
}

TEST(IncludeLayers, ALayerListThatCannotBeReadIsRefusedWithItsReason) {
  struct Case {
    std::string document;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no block at all\n", "there is no ```layers block"},
      {"```layers\napp\ncore\n", "the layers block does not end"},
      {"```layers\n```\n", "the layers block lists no layer"},
      {"```layers\napp\ncore app\n```\n", "line 2 of the layers block lists app a second time"},
      {"```layers\napp\napp: hides core\n```\n", "line 2 of the layers block is neither a layer"},
      {"```layers\napp\napp: sees no\n```\n", "line 2 of the layers block is neither a layer"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseLayering(c.document, error)) << c.document;
    // `rfind` with position 0 yields 0 only if the error begins with the reason, so the parser may
    // add details after it.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.document << ": " << error;
  }
}

}  // namespace
}  // namespace layers
