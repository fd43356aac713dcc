#pragma once
// The fonts the widgets are drawn in: a body face, a display face and an icon font, with DejaVu
// Sans as the fallback for each face (a missing file, or a glyph a face lacks). All of them bake
// into one set of glyph pages, so a screen's texts and icons share one texture.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/glyph_atlas.hpp"
#include "platform/ui/theme.hpp"

namespace app {

struct UiFonts {
  std::unique_ptr<Font> fallback;
  std::unique_ptr<Font> body;
  std::unique_ptr<Font> display;
  std::unique_ptr<Font> icons;

  // From the game's font files (glyph_atlas.hpp); each one missing is a line in `problems` and
  // the fallback stands in for it. Without the fallback either, only what loaded draws text.
  static UiFonts load(std::vector<std::string>& problems);
  // Only `font` for every face, and no icons (a renderer's tests, a front end with one font).
  static UiFonts single(std::unique_ptr<Font> font);

  // The font of a face, or the fallback; null when there is no font at all.
  Font* face(platform::TextFace face) const;
};

// The icon font's code point for an icon the game names ("pause", "coin", "lock", ...); none for a
// name it has no icon for.
std::optional<std::uint32_t> iconCodepoint(std::string_view name);
// Every code point iconCodepoint gives, for baking.
std::vector<std::uint32_t> iconCodepoints();

}  // namespace app
