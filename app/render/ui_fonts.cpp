/*
 * Loads the interface's fonts and finds its icons by name. UiFonts::load tries all four fonts,
 * noting each failure and carrying on, then links those that loaded: shared glyph pages, the
 * fallback behind body and display, and the list of code points for the icon font. UiFonts::face
 * then picks from whatever is there. One table feeds both the name lookup and that list, so the
 * two agree.
 */
#include "app/render/ui_fonts.hpp"

#include <array>
#include <utility>

namespace app {

namespace {

struct Icon {
  std::string_view name;
  std::uint32_t codepoint;
};

// The icons of Material Design Icons (fonts-materialdesignicons-webfont) the game draws, by the
// game's own names. The font has no gun: a gun is the crosshairs it is aimed by.
constexpr std::array kIcons{
    Icon{"pause", 0xF3E4},   Icon{"settings", 0xF493}, Icon{"coin", 0xF178},
    Icon{"lock", 0xF33E},    Icon{"star", 0xF4CE},     Icon{"gun", 0xF1A3},
    Icon{"soldier", 0xF004}, Icon{"back", 0xF04D},     Icon{"sound", 0xF57E},
    Icon{"check", 0xF12C},   Icon{"play", 0xF40A},     Icon{"home", 0xF2DC},
    Icon{"store", 0xF110},   Icon{"gift", 0xF2A1},     Icon{"video", 0xF567},
    Icon{"close", 0xF156},   Icon{"replay", 0xF459},   Icon{"next", 0xF142},
    Icon{"music", 0xF387},   Icon{"exit", 0xF206},     Icon{"info", 0xF2FC},
    Icon{"unlock", 0xF33F},  Icon{"look", 0xF53F},     Icon{"timer", 0xF51B},
    Icon{"heart", 0xF2D1},   Icon{"target", 0xF4FE},   Icon{"flag", 0xF23B},
    Icon{"trophy", 0xF538},  Icon{"tune", 0xF62E},
};

// A failed load gives null and adds one line to `problems`, with the reason from `error`, so
// callers must test the result.
std::unique_ptr<Font> loadOne(const char* file, const char* what,
                              std::vector<std::string>& problems) {
  std::string error;
  auto font = Font::load(file, error);
  if (!font)
    problems.push_back("The " + std::string(what) + " font is missing (" + error + ")");
  return font;
}

}  // namespace

// The match is exact and case-sensitive: "coin" gives 0xF178, "Coin" gives nullopt.
std::optional<std::uint32_t> iconCodepoint(std::string_view name) {
  for (const Icon& icon : kIcons) {
    if (icon.name == name)
      return icon.codepoint;
  }
  return std::nullopt;
}

std::vector<std::uint32_t> iconCodepoints() {
  std::vector<std::uint32_t> out;
  for (const Icon& icon : kIcons)
    out.push_back(icon.codepoint);
  return out;
}

UiFonts UiFonts::load(std::vector<std::string>& problems) {
  UiFonts fonts;
  fonts.fallback = loadOne(kDefaultFontFile, "fallback", problems);
  fonts.body = loadOne(kBodyFontFile, "body", problems);
  fonts.display = loadOne(kDisplayFontFile, "display", problems);
  fonts.icons = loadOne(kIconFontFile, "icon", problems);
  if (!fonts.fallback && !fonts.body && !fonts.display)
    problems.push_back("Widgets are drawn without text: no font could be read");
  // One set of pages for every font, so a screen is one texture.
  std::shared_ptr<GlyphPages> pages = std::make_shared<GlyphPages>();
  for (Font* f : {fonts.fallback.get(), fonts.body.get(), fonts.display.get(), fonts.icons.get()}) {
    if (f)
      f->sharePages(pages);
  }
  // The faces get a plain pointer, null if the fallback failed to load. Moving UiFonts keeps it
  // valid, because the Font stays where it is on the heap.
  for (Font* f : {fonts.body.get(), fonts.display.get()}) {
    if (f)
      f->setFallback(fonts.fallback.get());
  }
  if (fonts.icons)
    fonts.icons->setCodepoints(iconCodepoints());
  return fonts;
}

UiFonts UiFonts::single(std::unique_ptr<Font> font) {
  UiFonts fonts;
  fonts.fallback = std::move(font);
  return fonts;
}

// Display falls back to body, then to the fallback; body goes straight to the fallback. After
// single() both faces are null, so its one font answers for either.
Font* UiFonts::face(platform::TextFace face) const {
  Font* chosen = face == platform::TextFace::Display ? display.get() : body.get();
  if (chosen == nullptr && face == platform::TextFace::Display)
    chosen = body.get();
  return chosen ? chosen : fallback.get();
}

}  // namespace app
