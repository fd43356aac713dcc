/*
 * Reads an animator's boolean parameters as one activity. Each name is matched against a word
 * table whose row order is also the priority, so a pointer to a row serves as both the match and
 * its rank. The strongest row among the set flags decides the result.
 */
#include "platform/graphics/figure_flags.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

namespace {

struct FlagWord {
  const char* word;
  FigureActivity activity;
};
// In the order they win when several are set: a dead soldier does not walk.
constexpr FlagWord kFlagWords[] = {
    {"dead", FigureActivity::Dead},
    {"die", FigureActivity::Dead},
    {"death", FigureActivity::Dead},
    {"jump", FigureActivity::Fall},
    {"fall", FigureActivity::Fall},
    {"dive", FigureActivity::Fall},
    {"shoot", FigureActivity::Aim},
    {"fire", FigureActivity::Aim},
    {"aim", FigureActivity::Aim},
    {"attack", FigureActivity::Aim},
    {"handshake", FigureActivity::HandShake},
    {"run", FigureActivity::Run},
    {"walk", FigureActivity::Walk},
    {"move", FigureActivity::Walk},
};

const FlagWord* wordOf(std::string_view name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const FlagWord& w : kFlagWords) {
    // The word may sit anywhere in the name, and the earliest row wins: "RunAndShoot" matches
    // "shoot" before "run", so it reads as Aim.
    if (n.find(w.word) != std::string::npos)
      return &w;
  }
  return nullptr;
}

}  // namespace

std::optional<FigureActivity> figureActivityFromFlags(
    const std::vector<std::pair<std::string, bool>>& flags) {
  bool figure = false;
  const FlagWord* best = nullptr;
  for (const auto& [name, on] : flags) {
    const FlagWord* w = wordOf(name);
    // Flags that are off count too, so a figure with nothing set stands instead of giving nullopt.
    figure = figure || w != nullptr;
    // Both pointers are into kFlagWords, so the lower one is the stronger.
    if (on && w && (!best || w < best))
      best = w;
  }
  if (!figure)
    return std::nullopt;
  return best ? best->activity : FigureActivity::Stand;
}

}  // namespace platform
