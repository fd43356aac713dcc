// Where anchors, pivots, sizes and positions put widgets, nested in each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform {
namespace {

// Checks LayoutRect's arithmetic on live scene trees, and Rect's edge rule on plain values. Table
// cases become a chain of objects under a canvas, each level's rect being worked out inside its
// parent's. Coordinates start at the bottom left, y grows upwards, and anchors are fractions of
// the parent's rect. Further tests cover objects without a LayoutRect, trees without a canvas, and
// the draw list, where a scale changes the shown rect but not what a press hits.
struct Layout {
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  // Added to the span between the anchors, so -100 on a rect stretched over 1920 gives 1820; with
  // both anchors on one point it is the size itself.
  Vec2 sizeDelta;
  // Offsets the pivot from its anchor point. Pinned at the bottom right of 1920 by 1080 with pivot
  // {1, 0}, size {300, 150} and position {-20, 20}, the pivot lands on (1900, 20) and the rect
  // starts at (1600, 20).
  Vec2 anchoredPosition;
};

struct LayoutCase {
  std::string name;
  Vec2 canvasSize;
  // From the canvas's child down; each level is laid out in the one before it.
  std::vector<Layout> chain;
  std::vector<Rect> expected;
};

// In the second case the margins leave 1820 by 1020 around (960, 540), so level 0 starts at (50,
// 30) and its top left is (50, 1050). The offset {20, -10} puts the child's top left at (70,
// 1040), and 50 down from there is y 990.
const std::vector<LayoutCase> kLayoutCases = {
    {"centred fixed size, child offset from the centre",
     {1920, 1080},
     {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, -20}}},
     {{760, 440, 400, 200}, {920, 470, 100, 100}}},
    {"stretched with margins, child pinned top left, grandchild centred in it",
     {1920, 1080},
     {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -60}, {0, 0}},
      {{0, 1}, {0, 1}, {0, 1}, {200, 50}, {20, -10}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0}}},
     {{50, 30, 1820, 1020}, {70, 990, 200, 50}, {160, 1005, 20, 20}}},
    {"pinned bottom right by its corner, child stretched across with a bottom pivot",
     {1920, 1080},
     {{{1, 0}, {1, 0}, {1, 0}, {300, 150}, {-20, 20}},
      {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {-40, 30}, {0, 5}}},
     {{1600, 20, 300, 150}, {1620, 100, 260, 30}}},
    {"anchored to the middle half with a corner pivot, child filling it",
     {1920, 1080},
     {{{0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {10, 10}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}},
     {{490, 280, 960, 540}, {490, 280, 960, 540}}},
    {"an off-centre pivot moves a stretched rect only by the position",
     {1920, 1080},
     {{{0, 0}, {1, 0}, {0.25f, 0.75f}, {0, 100}, {0, 0}},
      {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}}},
     {{0, -75, 1920, 100}, {1870, -25, 50, 50}}},
    {"another reference resolution",
     {1280, 720},
     {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 80}, {0, 40}}},
     {{0, 0, 1280, 720}, {540, 40, 200, 80}}},
};

TEST(LayoutRect, NestedRectsFollowAnchorsPivotSizeAndPosition) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    test::FreshEngine fresh;
    SceneObject& canvas = test::makeCanvas(fresh.engine, "Canvas");
    canvas.getComponent<Canvas>()->setReferenceResolution(c.canvasSize);
    std::vector<LayoutRect*> levels;
    SceneObject* parent = &canvas;
    for (const Layout& l : c.chain) {
      SceneObject& o = parent->createChild("Level" + std::to_string(levels.size()));
      auto& layout = o.addComponent<LayoutRect>();
      layout.setAnchors(l.anchorMin, l.anchorMax);
      layout.setPivot(l.pivot);
      layout.setSizeDelta(l.sizeDelta);
      layout.setAnchoredPosition(l.anchoredPosition);
      levels.push_back(&layout);
      parent = &o;
    }
    // Ends the test before the loop could index past the end of expected.
    ASSERT_EQ(levels.size(), c.expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
      EXPECT_EQ(levels[i]->rect(), c.expected[i]) << "level " << i;
  }
}

TEST(LayoutRect, TheCanvasIsTheRootRectAndPlainObjectsAreSkipped) {
  test::FreshEngine fresh;
  SceneObject& canvas = test::makeCanvas(fresh.engine, "Canvas");
  auto& own = canvas.addComponent<LayoutRect>();
  own.setSizeDelta({5, 5});  // the canvas decides its own rect
  EXPECT_EQ(own.rect(), (Rect{0, 0, 1920, 1080}));

  SceneObject& panel = test::placed(canvas, "Panel", {100, 200, 400, 300});
  // Has no LayoutRect, so Inner is laid out in Panel's rect: 100 + 10 and 200 + 20 give (110,
  // 220).
  SceneObject& plain = panel.createChild("Plain");
  SceneObject& inner = test::placed(plain, "Inner", {10, 20, 30, 40});
  EXPECT_EQ(inner.getComponent<LayoutRect>()->rect(), (Rect{110, 220, 30, 40}));
  // A widget's rect is its object's.
  auto& image = inner.addComponent<Image>();
  EXPECT_EQ(image.rect(), (Rect{110, 220, 30, 40}));
  EXPECT_EQ(image.canvas(), canvas.getComponent<Canvas>());
}

TEST(LayoutRect, OutsideACanvasTheParentRectIsEmpty) {
  test::FreshEngine fresh;
  auto& loose = fresh.engine.createObject("Loose").addComponent<LayoutRect>();
  loose.setAnchors({0.5f, 0.5f}, {1, 1});
  loose.setSizeDelta({40, 20});
  // The empty parent rect brings both anchors to (0, 0), so the size is {40, 20} alone, and the
  // default pivot in the middle puts the corner at (-20, -10).
  EXPECT_EQ(loose.rect(), (Rect{-20, -10, 40, 20}));
  EXPECT_EQ(loose.object().addComponent<Image>().canvas(), nullptr);
}

// A rect holds its left and bottom edges but not its right and top ones: x 100 belongs to the
// right rect only, and y 50 to neither.
TEST(Rect, EdgesBelongToExactlyOneOfTwoNeighbours) {
  const Rect left{0, 0, 100, 50};
  const Rect right{100, 0, 100, 50};
  struct Case {
    Vec2 point;
    bool inLeft;
    bool inRight;
  };
  for (const Case c :
       {Case{{0, 0}, true, false}, Case{{100, 10}, false, true}, Case{{99.9f, 49.9f}, true, false},
        Case{{150, 50}, false, false}, Case{{-0.1f, 10}, false, false}}) {
    EXPECT_EQ(left.contains(c.point), c.inLeft) << c.point.x << "," << c.point.y;
    EXPECT_EQ(right.contains(c.point), c.inRight) << c.point.x << "," << c.point.y;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A transform's scale changes where a widget is drawn, about its own pivot and through its
// ancestors, and never where it is laid out, so a pop-in or a press never moves what a tap hits.
TEST(DrawnScale, ScalesAboutThePivotThroughTheAncestorsAndLeavesTheLayout) {
  test::FreshEngine fresh;
  Engine& e = fresh.engine;
  SceneObject& canvas = test::makeCanvas(e, "Canvas");
  SceneObject& box = test::placed(canvas, "Box", {100, 100, 400, 200});
  box.getComponent<LayoutRect>()->setPivot({0.5f, 0.5f});
  // The box was placed by a bottom left pivot, so centring the pivot alone would shift it by
  // (-200, -100). Moving the position to (300, 200) keeps the rect at (100, 100).
  box.getComponent<LayoutRect>()->setAnchoredPosition({300, 200});
  box.addComponent<Image>();
  SceneObject& inner = test::placed(box, "Inner", {0, 0, 100, 100});
  inner.addComponent<Image>();
  // Reads the draw list afresh on each call, so a scale set in between counts. An object that
  // isn't drawn gives two empty rects, which match none of the expected ones.
  auto shownOf = [&e](const SceneObject& o) {
    for (const UiDrawItem& item : e.system<UiSystem>().drawList()) {
      if (&item.widget->object() == &o)
        return std::pair{item.rect, item.shown};
    }
    return std::pair{Rect{}, Rect{}};
  };
  EXPECT_EQ(shownOf(box).second, (Rect{100, 100, 400, 200})) << "unscaled, drawn where laid out";

  box.setLocalScale(Vec3(0.5f, 0.5f, 1.0f));
  EXPECT_EQ(shownOf(box).first, (Rect{100, 100, 400, 200}));
  EXPECT_EQ(shownOf(box).second, (Rect{200, 150, 200, 100})) << "about its middle";
  // The child, pinned at the box's bottom left, is drawn scaled with it, about the box's pivot.
  EXPECT_EQ(shownOf(inner).first, (Rect{100, 100, 100, 100}));
  // Inner's corner is 200 left of and 100 below the box's pivot (300, 200); halved, that leads to
  // (200, 150).
  EXPECT_EQ(shownOf(inner).second, (Rect{200, 150, 50, 50}));
  // (120, 120) lies in Inner's layout rect, 100 to 200 each way, but outside its drawn one, which
  // starts at (200, 150).
  EXPECT_EQ(e.system<UiSystem>().hitTest({120, 120}).object, &inner) << "presses keep the layout";
}

}  // namespace
}  // namespace platform
