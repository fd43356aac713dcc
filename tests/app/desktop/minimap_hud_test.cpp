// The HUD's mini-map in a real window: a marker is drawn where the map's view puts it (turning
// with the player), a marker off the map is not drawn, and kinds of marker differ in shape, not
// only in colour.

#include <array>
#include <cstdint>

#include "app/render/minimap_hud.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/minimap_display.hpp"
#include "tests/app/desktop/window_fixture.hpp"

namespace app::test {
namespace {

using platform::MarkerKind;
using platform::Vec2;
using platform::Vec3;

constexpr platform::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// Where the test's screen shows the map: the mission display's place.
constexpr platform::Rect kDisplay{1580.0f, 570.0f, 300.0f, 300.0f};

class MinimapHudTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    platform::SceneObject& screen = engine().createObject("Screen");
    screen.addComponent<platform::Canvas>();
    platform::SceneObject& place = screen.createChild("Minimap");
    auto& layout = place.addComponent<platform::LayoutRect>();
    layout.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    layout.setPivot({0.0f, 0.0f});
    layout.setAnchoredPosition({kDisplay.x, kDisplay.y});
    layout.setSizeDelta({kDisplay.width, kDisplay.height});
    display_ = &place.addComponent<platform::MinimapDisplay>();
  }

  platform::SceneObject& player() {
    if (!player_) {
      platform::SceneObject& p = engine().createObject("Player");
      p.setTag("Player");
      p.addComponent<platform::MinimapMarker>(MarkerKind::Player, "player", platform::kColorWhite);
      player_ = &p;
    }
    return *player_;
  }

  platform::SceneObject& marker(MarkerKind kind, Vec3 at, platform::Color colour = kMagenta) {
    platform::SceneObject& o = engine().createObject("Marked");
    o.setLocalPosition(at);
    o.addComponent<platform::MinimapMarker>(kind, "icon", colour);
    return o;
  }

  // The window pixel of a point on the map's disc ((0, 1) ahead at the rim).
  Vec2 pixelOnMap(Vec2 viewPosition) {
    const Vec2 c = blipCanvasPoint(kDisplay, viewPosition);
    const PixelRect p = session().frontEnd().mapping().toPixels({c.x, c.y, 0.0f, 0.0f});
    return {p.x, p.y};
  }

  static bool isMagenta(const std::uint8_t* c) { return c[0] > 200 && c[1] < 70 && c[2] > 200; }
  bool magentaAt(const Picture& p, Vec2 px) {
    return isMagenta(p.at(static_cast<int>(px.x), static_cast<int>(px.y)));
  }

  platform::SceneObject* player_ = nullptr;
  platform::MinimapDisplay* display_ = nullptr;
};

TEST_F(MinimapHudTest, AnEnemyIsDrawnWhereTheViewPutsItAndTurnsWithThePlayer) {
  player();
  marker(MarkerKind::Enemy, {0.0f, 0.0f, 20.0f});  // half the map's reach to the north
  frames(1);
  const Vec2 ahead = pixelOnMap({0.0f, 0.5f});
  const Vec2 behind = pixelOnMap({0.0f, -0.5f});
  const Vec2 left = pixelOnMap({-0.5f, 0.0f});
  Picture p = picture();
  EXPECT_TRUE(magentaAt(p, ahead));
  EXPECT_FALSE(magentaAt(p, behind));
  EXPECT_FALSE(magentaAt(p, left));

  // Facing east, the enemy to the north is on the player's left.
  player().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  frames(1);
  p = picture();
  EXPECT_TRUE(magentaAt(p, left));
  EXPECT_FALSE(magentaAt(p, ahead));
}

TEST_F(MinimapHudTest, MarkersBeyondTheReachAreLeftOutUnlessPinnedAndMenusShowNoMap) {
  frames(1);
  const Vec2 middle = pixelOnMap({0.0f, 0.0f});
  auto bright = [](const Picture& p, Vec2 px) {
    const std::uint8_t* c = p.at(static_cast<int>(px.x), static_cast<int>(px.y));
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
  };
  EXPECT_FALSE(bright(picture(), middle));
  // The map (with the player's arrow in its middle) appears once there is a player on it.
  player();
  frames(1);
  EXPECT_TRUE(bright(picture(), middle));

  marker(MarkerKind::Enemy, {0.0f, 0.0f, display_->groundRadius * 2.0f});
  frames(1);
  int drawn = 0;
  Picture p = picture();
  for (float y = -1.0f; y <= 1.0f; y += 0.02f)
    drawn += magentaAt(p, pixelOnMap({0.0f, y})) ? 1 : 0;
  EXPECT_EQ(drawn, 0);

  auto& objective = marker(MarkerKind::Objective, {0.0f, 0.0f, display_->groundRadius * 3.0f});
  objective.getComponent<platform::MinimapMarker>()->pinToEdge = true;
  frames(1);
  p = picture();
  drawn = 0;
  for (float y = 0.8f; y <= 1.2f; y += 0.01f)
    drawn += magentaAt(p, pixelOnMap({0.0f, y})) ? 1 : 0;
  EXPECT_GT(drawn, 3);
}

// Sampled over a marker's box, the kinds' marks cover different pixels: a player who cannot
// tell colours apart still tells an enemy from a bomb, a pickup or an ally.
TEST_F(MinimapHudTest, KindsOfMarkerDifferInShape) {
  player();
  const std::array kinds{MarkerKind::Enemy, MarkerKind::Ally, MarkerKind::Bomb, MarkerKind::Pickup,
                         MarkerKind::Objective};
  std::array<std::vector<bool>, kinds.size()> masks;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    platform::SceneObject& o = marker(kinds[k], {0.0f, 0.0f, 20.0f});
    frames(1);
    const Picture p = picture();
    const Vec2 at = pixelOnMap({0.0f, 0.5f});
    const float half = kMinimapBlipSize * session().frontEnd().mapping().scale();
    for (float dy = -half; dy <= half; dy += half / 4.0f)
      for (float dx = -half; dx <= half; dx += half / 4.0f)
        masks[k].push_back(magentaAt(p, {at.x + dx, at.y + dy}));
    engine().destroy(o);
    frames(1);
  }
  for (std::size_t a = 0; a < kinds.size(); ++a) {
    EXPECT_GT(std::count(masks[a].begin(), masks[a].end(), true), 4) << toString(kinds[a]);
    for (std::size_t b = a + 1; b < kinds.size(); ++b)
      EXPECT_NE(masks[a], masks[b]) << toString(kinds[a]) << " and " << toString(kinds[b]);
  }
}

}  // namespace
}  // namespace app::test
