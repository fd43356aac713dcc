/*
 * Checks the include lines of a source tree against an ordered list of layers. parseLayering reads
 * that list from a fenced block of a document. layerViolations then walks the top folders it
 * names, maps each source file and each quoted include to the deepest listed folder, and compares
 * their layer numbers, 0 being the top. An include may stay in its folder or go down, unless a
 * narrower rule forbids it. Findings about single includes come first, those about folders and
 * files out of place after them; describe turns one into text.
 */
#include "tests/layers/include_layers.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace layers {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBlockStart = "```layers";
constexpr std::string_view kBlockEnd = "```";
constexpr std::string_view kSeesNo = "sees no";
constexpr std::string_view kFree = "free";

// \r counts as a blank, so a document with CRLF line ends parses the same; \n does not, as lines
// has already cut there.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto start = text.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos)
      break;
    // When no blank follows the last word, the search gives npos, the largest size_t, which min
    // brings back to the end of the text.
    const auto end = std::min(text.find_first_of(" \t\r", start), text.size());
    out.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return out;
}

// The views point into text, which has to outlive them. A final newline yields one more, empty
// line: "a\n" gives "a" and "", and an empty text gives one empty line.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    const auto end = std::min(text.find('\n', at), text.size());
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Whether `path` is `folder` or lies under it, by whole components.
bool within(std::string_view path, std::string_view folder) {
  // The '/' test keeps a folder from claiming a neighbour whose name starts the same: core holds
  // core/x.hpp but not core_old/x.hpp.
  return path == folder ||
         (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

std::string firstComponent(std::string_view path) {
  return std::string(path.substr(0, path.find('/')));
}

struct Include {
  bool quoted = false;
  std::string name;
  std::string written() const { return quoted ? '"' + name + '"' : '<' + name + '>'; }
};

// The include directive of one line, if it is one (`#  include "x"` counts; a comment does not).
std::optional<Include> includeOf(std::string_view line) {
  line = trim(line);
  if (!line.starts_with('#'))
    return std::nullopt;
  line = trim(line.substr(1));
  if (!line.starts_with("include"))
    return std::nullopt;
  line = trim(line.substr(std::string_view("include").size()));
  // This also turns down #include_next, whose rest starts with '_', and an include that names a
  // macro.
  if (line.empty() || (line[0] != '"' && line[0] != '<'))
    return std::nullopt;
  const char close = line[0] == '"' ? '"' : '>';
  // Searches from 1, past the opening mark, since a quote would otherwise match itself.
  const auto end = line.find(close, 1);
  if (end == std::string_view::npos)
    return std::nullopt;
  return Include{line[0] == '"', std::string(line.substr(1, end - 1))};
}

// SDL, OpenGL (through epoxy, or GLES and EGL), and the developer overlay, which draws through
// them; the browser's window and WebGL headers too.
bool windowHeader(std::string_view name) {
  for (std::string_view prefix : {"SDL", "GL/", "GLES", "EGL/", "KHR/", "epoxy/", "imgui",
                                  "backends/imgui", "emscripten/html5"}) {
    if (name.starts_with(prefix))
      return true;
  }
  return false;
}

bool isSource(const fs::path& path) {
  const auto ext = path.extension();
  return ext == ".hpp" || ext == ".cpp";
}

// Whether a folder holds a source file, build folders (those with a CMake cache) aside.
bool holdsSources(const fs::path& folder) {
  // An explicit iterator, as skipping a build folder needs disable_recursion_pending called on it.
  // The given folder itself is not tested for a CMake cache; layerViolations does that before the
  // call.
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && fs::exists(it->path() / "CMakeCache.txt")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSource(it->path()))
      return true;
  }
  return false;
}

// Maps each listed folder to the index of its layer, so a smaller number means a higher layer.
class Places {
 public:
  explicit Places(const Layering& layering) {
    for (std::size_t i = 0; i < layering.layers.size(); ++i) {
      for (const std::string& folder : layering.layers[i])
        layer_[folder] = static_cast<int>(i);
    }
  }

  // The deepest listed folder that holds `path`; empty when none does.
  std::string folderOf(std::string_view path) const {
    // Listed folders may nest. Those that hold one path lie on a single chain, so the longest name
    // is the deepest: with core and core/save listed, core/save/x.hpp belongs to core/save.
    std::string best;
    for (const auto& [folder, layer] : layer_) {
      if (within(path, folder) && folder.size() > best.size())
        best = folder;
    }
    return best;
  }
  // at throws for a folder that is not listed, so callers first rule out the empty result of
  // folderOf.
  int layer(const std::string& folder) const { return layer_.at(folder); }
  std::set<std::string> tops() const {
    std::set<std::string> out;
    for (const auto& entry : layer_)
      out.insert(firstComponent(entry.first));
    return out;
  }

 private:
  std::map<std::string, int> layer_;
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Reads the first layers block, or returns nothing with error set. A line without a colon is one
// layer, the top one first; a line with a colon is the free list or a rule for one folder. A
// second free line replaces the first, while rules add up.
std::optional<Layering> parseLayering(std::string_view document, std::string& error) {
  const std::vector<std::string_view> all = lines(document);
  auto start = std::find_if(all.begin(), all.end(),
                            [](std::string_view line) { return trim(line) == kBlockStart; });
  if (start == all.end()) {
    error = "there is no " + std::string(kBlockStart) + " block";
    return std::nullopt;
  }
  Layering layering;
  std::set<std::string> listed;
  for (auto it = std::next(start); it != all.end(); ++it) {
    const std::string_view line = trim(*it);
    // The line after the opening fence is 1, so messages give a place within the block, blank
    // lines counted.
    const int number = static_cast<int>(it - start);
    if (line == kBlockEnd) {
      if (layering.layers.empty()) {
        error = "the layers block lists no layer";
        return std::nullopt;
      }
      return layering;
    }
    if (line.empty())
      continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
      layering.layers.push_back(words(line));
      for (const std::string& folder : layering.layers.back()) {
        // A folder in two layers would have no single number to compare, so a name already in the
        // set ends the parse.
        if (!listed.insert(folder).second) {
          error = "line " + std::to_string(number) + " of the layers block lists " + folder +
                  " a second time";
          return std::nullopt;
        }
      }
      continue;
    }
    const std::string key(trim(line.substr(0, colon)));
    const std::string_view rest = trim(line.substr(colon + 1));
    if (key == kFree) {
      layering.free = words(rest);
    } else if (rest.starts_with(kSeesNo) && !words(rest.substr(kSeesNo.size())).empty()) {
      // The condition asks for at least one folder after "sees no"; a rule without any falls
      // through to the error.
      layering.narrower.push_back({key, words(rest.substr(kSeesNo.size()))});
    } else {
      error = "line " + std::to_string(number) + " of the layers block is neither a layer, \"" +
              std::string(kFree) + ": ...\" nor \"FOLDER: " + std::string(kSeesNo) + " ...\"";
      return std::nullopt;
    }
  }
  error = "the layers block does not end";
  return std::nullopt;
}

std::string describe(const Violation& v) {
  std::string out = v.file;
  if (v.line > 0)
    out += ":" + std::to_string(v.line);
  if (!v.include.empty())
    out += ": #include " + v.include;
  return out + ": " + v.why;
}

std::vector<Violation> layerViolations(const fs::path& root, const Layering& layering) {
  const Places places(layering);
  const std::set<std::string> tops = places.tops();
  // Kept apart from out, so that these can be sorted among themselves and go last.
  std::vector<Violation> placing;

  std::vector<std::string> named;
  for (const auto& layer : layering.layers)
    named.insert(named.end(), layer.begin(), layer.end());
  for (const auto& rule : layering.narrower) {
    named.push_back(rule.folder);
    named.insert(named.end(), rule.unseen.begin(), rule.unseen.end());
  }
  for (const std::string& folder : named) {
    if (!fs::is_directory(root / folder))
      placing.push_back(
          {folder, 0, "", "the layer list names it, but it is no folder of the tree"});
  }

  std::vector<std::string> files;
  for (const std::string& top : tops) {
    // The iterator would throw on a missing folder. It has been reported by now, as the listed
    // names under it are no folders either.
    if (!fs::is_directory(root / top))
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (entry.is_regular_file() && isSource(entry.path()))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  // A directory walk has no set order; sorting gives the same report on each run.
  std::sort(files.begin(), files.end());

  std::vector<Violation> out;
  for (const std::string& file : files) {
    const std::string folder = places.folderOf(file);
    if (folder.empty()) {
      placing.push_back({file, 0, "", "it lies in no folder of the layer list"});
      continue;
    }
    // text has to live as long as the views in all, which point into it.
    const std::string text = readAll(root / file);
    const std::vector<std::string_view> all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto include = includeOf(all[i]);
      if (!include)
        continue;
      const int line = static_cast<int>(i + 1);
      auto flag = [&](std::string why) {
        out.push_back({file, line, include->written(), std::move(why)});
      };
      // An include in angle brackets is compared with the window headers and nothing else.
      if (!include->quoted) {
        if (windowHeader(include->name) && places.layer(folder) != 0)
          flag("only the top layer sees the window system's headers");
        continue;
      }
      // A quoted name is taken as a path from the root, not from the including file, so a bare
      // "x.hpp" from the same folder is flagged below.
      const std::string target = places.folderOf(include->name);
      if (target.empty()) {
        const std::string first = firstComponent(include->name);
        const bool free =
            std::find(layering.free.begin(), layering.free.end(), first) != layering.free.end();
        // A free folder is no allowed target either; the reason just tells it from a name that
        // matches nothing.
        flag(free ? first + " is outside the layer order: no layer includes it"
                  : "it names no folder of the layer list");
        continue;
      }
      if (target == folder)
        continue;
      if (places.layer(target) == places.layer(folder)) {
        flag(folder + " may not include " + target + ": they share a layer");
        continue;
      }
      if (places.layer(target) < places.layer(folder)) {
        flag(folder + " may not include " + target + ", a layer above it");
        continue;
      }
      // Reached by includes that go down. The rules test paths rather than the mapped folders, so
      // they may name subfolders, and one include can break several and get a finding for each.
      for (const auto& rule : layering.narrower) {
        if (!within(file, rule.folder))
          continue;
        for (const std::string& unseen : rule.unseen) {
          if (within(include->name, unseen))
            flag(rule.folder + " sees no " + unseen);
        }
      }
    }
  }

  // Catches a folder under the root that has sources but no place in the list. Hidden, listed,
  // free and build folders are passed over.
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with('.') || tops.contains(name) ||
        std::find(layering.free.begin(), layering.free.end(), name) != layering.free.end())
      continue;
    if (!fs::exists(entry.path() / "CMakeCache.txt") && holdsSources(entry.path()))
      placing.push_back({name, 0, "", "it holds sources but is in no layer and is not free"});
  }
  std::sort(placing.begin(), placing.end(),
            [](const Violation& a, const Violation& b) { return a.file < b.file; });
  out.insert(out.end(), placing.begin(), placing.end());
  return out;
}

}  // namespace layers
