#pragma once
// A real window for one test, skipped with a clear message when no display can be made (run the
// suite under `xvfb-run -a`, or with SDL_VIDEODRIVER=offscreen and Mesa). Pictures are compared
// with the golden PNGs in tests/app/desktop/golden; PARADROP_UPDATE_GOLDENS=1 rewrites them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/desktop_session.hpp"
#include "app/render/picture.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/layout_rect.hpp"
#include "tests/support/fresh_engine.hpp"

namespace app::test {

inline std::filesystem::path goldenFolder() {
  return std::filesystem::path(PARADROP_SOURCE_DIR) / "tests/app/desktop/golden";
}

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void SetUp() override { openWindow(kWidth, kHeight); }

  void openWindow(int width, int height) {
    session_.reset();
    engine_.reset();
    WindowOptions options;
    options.width = width;
    options.height = height;
    std::string error;
    engine_ = std::make_unique<platform::Engine>(platform::test::testConfig(folder_.path()));
    session_ = DesktopSession::open(options, *engine_, false, error);
    if (!session_)
      GTEST_SKIP() << "No display for the window tests (" << error
                   << "); run them under xvfb-run -a";
  }

  platform::Engine& engine() { return session_->engine(); }
  DesktopSession& session() { return *session_; }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      session_->frame(1.0 / 60.0);
  }
  Picture picture() { return session_->frontEnd().picture(); }
  // Draws the same state again (no time passes), after a change of settings.
  void redraw() { session_->frontEnd().draw(engine()); }

  // Compares with golden/<name>.png: at most `share` of the pixels may be off by more than
  // `tolerance` in a channel (drivers round differently). A failure writes the picture and a
  // difference picture beside the test binary.
  void expectMatchesGolden(const Picture& actual, const std::string& name, double share = 0.01,
                           int tolerance = 24) {
    const auto golden = goldenFolder() / (name + ".png");
    std::string error;
    if (const char* update = std::getenv("PARADROP_UPDATE_GOLDENS"); update && *update == '1') {
      ASSERT_TRUE(writePng(golden, actual, error)) << error;
      return;
    }
    const auto expected = readPng(golden, error);
    ASSERT_TRUE(expected) << error << " (PARADROP_UPDATE_GOLDENS=1 makes it)";
    const PictureDifference d = comparePictures(actual, *expected, tolerance);
    if (d.sameSize && d.pixelsOff <= share)
      return;
    const std::filesystem::path out = std::filesystem::current_path();
    writePng(out / (name + ".actual.png"), actual, error);
    writePng(out / (name + ".diff.png"), differencePicture(actual, *expected, tolerance), error);
    ADD_FAILURE() << name << ": " << d.pixelsOff * 100.0 << "% of the pixels differ (mean "
                  << d.meanDifference << "); see " << (out / (name + ".diff.png")).string();
  }

  // Pushes an SDL event for the next frame.
  static void push(SDL_Event e) { SDL_PushEvent(&e); }

  // The centre of the named widget's rect, in window pixels.
  platform::Vec2 pixelCentreOf(const char* name) {
    platform::SceneObject* o = engine().find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o)
      return {-1.0f, -1.0f};
    const PixelRect r = session().frontEnd().mapping().toPixels(platform::layoutRectOf(*o));
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  }

  // A left click (press and release) at a window pixel, then one frame.
  void click(platform::Vec2 px) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(px.x);
      e.button.y = static_cast<int>(px.y);
      push(e);
    }
    frames(1);
  }

  // A touch event of finger `id` at a window pixel (moved by `delta` pixels), for the next frame.
  static void finger(Uint32 type, SDL_FingerID id, platform::Vec2 px,
                     platform::Vec2 delta = {0.0f, 0.0f}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = px.x / kWidth;
    e.tfinger.y = px.y / kHeight;
    e.tfinger.dx = delta.x / kWidth;
    e.tfinger.dy = delta.y / kHeight;
    e.tfinger.pressure = 1.0f;
    push(e);
  }

  platform::test::TempFolder folder_;
  // The engine is the test's own and outlives the window that shows it.
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<DesktopSession> session_;
};

}  // namespace app::test
