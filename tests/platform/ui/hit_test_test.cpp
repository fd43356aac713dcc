// Which widget a pointer press lands on: control groups, what lies on top, what blocks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform {
namespace {

// Rectangles are x, y, width, height, so this one spans x 100 to 300 and y 100 to 180, and kInSpot
// lies inside it. Most cases stack widgets on this spot so that only their order or state decides.
const Rect kSpot{100, 100, 200, 80};
const Vec2 kInSpot{150, 120};

// Collects the names of pressed buttons in one list. The members are public because the case
// lambdas reach them through a HitTest&, and a test class derived from the fixture may not use
// protected members through a reference to its base.
class HitTest : public ::testing::Test {
 public:
  Engine& engine() { return fresh_.engine; }
  UiSystem& ui() { return engine().system<UiSystem>(); }
  // A button that notes its name in `pressed` when pressed.
  Button& button(SceneObject& parent, std::string name, Rect r = kSpot) {
    auto& b = test::placed(parent, name, r).addComponent<Button>();
    // The handler writes into the fixture and holds its own copy of the name. The parent may
    // belong to another engine than fresh_, but such an engine must be gone before the fixture is.
    b.onClick().add([this, name] { pressed.push_back(name); });
    return b;
  }
  // Clicks at the point and returns the names of the buttons it pressed.
  std::vector<std::string> clickAt(Vec2 point) {
    // Starts from an empty list, so the result holds the presses of this click alone. Callers that
    // use ui() directly clear the list themselves.
    pressed.clear();
    ui().click(point);
    return pressed;
  }

  test::FreshEngine fresh_;
  std::vector<std::string> pressed;
};

// With the defaults, {} means that the object gets no control group at all, which differs from a
// group with everything allowed.
struct GroupSetup {
  bool present = false;
  bool enabled = true;
  bool operable = true;
  bool touchable = true;
  bool ignoreParents = false;
};

// Always a present and enabled group; the one case with a disabled group spells out all five
// fields instead.
GroupSetup group(bool operable, bool touchable, bool ignoreParents = false) {
  return {true, true, operable, touchable, ignoreParents};
}

// The two expectations are separate because the two flags act on different things. Touchable
// decides whether the pointer meets the upper button or passes to the lower one, while operable
// decides whether the button answers. So an untouchable but operable group gives "Lower" for the
// click and still true for a direct press.
struct GroupCase {
  std::string name;
  GroupSetup outer;
  GroupSetup inner;
  // "Upper" (under both groups), "Lower" (the button beneath), or "" for no press.
  std::string expected;
  // Whether the upper button answers a press made without the pointer (the driver's).
  bool operable;
};

// A flag holds only if it holds in every enabled group from the button upwards, and a group that
// ignores its parents ends that walk. With the outer not operable and the inner fine, the button
// is dead; once the inner ignores its parents, the outer is not asked and "Upper" answers. The
// inner group's own flags still count in either case.
const std::vector<GroupCase> kGroupCases = {
    {"no groups", {}, {}, "Upper", true},
    {"operable and touchable", group(true, true), {}, "Upper", true},
    {"not operable: pressed on, nothing answers", group(false, true), {}, "", false},
    {"not touchable: falls through", group(true, false), {}, "Lower", true},
    {"neither: falls through", group(false, false), {}, "Lower", false},
    {"a disabled group counts for nothing", {true, false, false, false, false}, {}, "Upper", true},
    {"outer not operable reaches through the inner", group(false, true), group(true, true), "",
     false},
    {"outer not touchable reaches through the inner", group(true, false), group(true, true),
     "Lower", true},
    {"inner ignores an outer not operable", group(false, true), group(true, true, true), "Upper",
     true},
    {"inner ignores an outer not touchable", group(true, false), group(true, true, true), "Upper",
     true},
    {"ignoring parents does not undo the group itself", group(true, true), group(false, true, true),
     "", false},
    {"inner not touchable under a fine outer", group(true, true), group(true, false), "Lower",
     true},
};

void applySetup(SceneObject& o, const GroupSetup& s) {
  if (!s.present)
    return;
  auto& g = o.addComponent<ControlGroup>();
  g.setOperable(s.operable);
  g.setTouchable(s.touchable);
  g.setIgnoreParentGroups(s.ignoreParents);
  g.setEnabled(s.enabled);
}

// Lower is created before Outer, so the whole Outer branch lies over it and Upper covers it
// exactly. Outer and Inner span the canvas but carry no widget, so they take no press themselves;
// what happens is decided by their groups alone.
TEST_F(HitTest, ControlGroupsDecideWhetherAPressIsTakenAndAnswered) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.name);
    test::FreshEngine fresh;
    UiSystem& ui = fresh.engine.system<UiSystem>();
    SceneObject& canvas = test::makeCanvas(fresh.engine, "Canvas");
    std::vector<std::string> got;
    auto addButton = [&got](SceneObject& parent, const std::string& name) {
      test::placed(parent, name, kSpot).addComponent<Button>().onClick().add([&got, name] {
        got.push_back(name);
      });
    };
    addButton(canvas, "Lower");
    SceneObject& outer = test::placed(canvas, "Outer", {0, 0, 1920, 1080});
    applySetup(outer, c.outer);
    SceneObject& inner = test::placed(outer, "Inner", {0, 0, 1920, 1080});
    applySetup(inner, c.inner);
    addButton(inner, "Upper");

    ui.click(kInSpot);
    EXPECT_EQ(got, c.expected.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{c.expected});
    // Forgets the click, so that the count below belongs to the direct press only.
    got.clear();
    Button& upper = *inner.findChild("Upper")->getComponent<Button>();
    // Press() does not go through the hit test, which is why it can succeed on a button the
    // pointer falls through.
    EXPECT_EQ(upper.press(), c.operable);
    EXPECT_EQ(got.size(), c.operable ? 1u : 0u);
  }
}

// Both groups have alpha 0.5, so the image is drawn at 0.5 * 0.5 = 0.25, and at 0.5 once the inner
// group ignores the outer. These values are exact in binary, so plain equality is enough. The
// inner group sits on the same object as the image and applies to it as well.
TEST_F(HitTest, GroupAlphasMultiplyUnlessAGroupIgnoresItsParents) {
  SceneObject& canvas = test::makeCanvas(engine(), "Canvas");
  SceneObject& outer = test::placed(canvas, "Outer", {0, 0, 100, 100});
  outer.addComponent<ControlGroup>().setAlpha(0.5f);
  SceneObject& inner = test::placed(outer, "Inner", {0, 0, 100, 100});
  auto& innerGroup = inner.addComponent<ControlGroup>();
  innerGroup.setAlpha(0.5f);
  auto& image = inner.addComponent<Image>();
  EXPECT_EQ(groupStateOf(inner).alpha, 0.25f);
  // The image is the only widget; groups and plain layout objects add no draw items.
  ASSERT_EQ(ui().drawList().size(), 1u);
  EXPECT_EQ(ui().drawList()[0].widget, &image);
  EXPECT_EQ(ui().drawList()[0].alpha, 0.25f);
  innerGroup.setIgnoreParentGroups(true);
  EXPECT_EQ(ui().drawList()[0].alpha, 0.5f);
  // Values above the range are clamped: 7 is stored as 1.
  innerGroup.setAlpha(7.0f);
  EXPECT_EQ(innerGroup.alpha(), 1.0f);
  // A group at alpha 0 still takes presses.
  innerGroup.setAlpha(0.0f);
  button(inner, "Faded", {0, 0, 100, 100});
  EXPECT_EQ(clickAt({50, 50}), std::vector<std::string>{"Faded"});
}

struct TopCase {
  std::string name;
  // Builds the scene into the engine passed second; the fixture passed first lends its button()
  // helper, so presses land in the shared list.
  std::function<void(HitTest&, Engine&)> build;
  Vec2 point;
  std::string expected;
};

TEST_F(HitTest, TheTopmostWidgetUnderThePointTakesThePress) {
  const std::vector<TopCase> cases = {
      {"a later sibling is over an earlier one",
       [](HitTest& t, Engine& e) {
         SceneObject& c = test::makeCanvas(e, "Canvas");
         t.button(c, "First");
         t.button(c, "Second");
       },
       kInSpot, "Second"},
      {"a child is over its parent",
       [](HitTest& t, Engine& e) {
         SceneObject& c = test::makeCanvas(e, "Canvas");
         Button& parent = t.button(c, "Parent", {0, 0, 1000, 1000});
         t.button(parent.object(), "Child");
       },
       kInSpot, "Child"},
      {"a later sibling is over an earlier sibling's children",
       [](HitTest& t, Engine& e) {
         SceneObject& c = test::makeCanvas(e, "Canvas");
         SceneObject& panel = test::placed(c, "Panel", {0, 0, 1000, 1000});
         t.button(panel, "Deep");
         t.button(c, "Later");
       },
       kInSpot, "Later"},
      {"where the top one does not reach, the one under it takes the press",
       [](HitTest& t, Engine& e) {
         SceneObject& c = test::makeCanvas(e, "Canvas");
         t.button(c, "Wide", {0, 0, 1000, 1000});
         // Small ends at x 300 and y 180, so the point 500, 500 misses it although it is the later
         // sibling.
         t.button(c, "Small");
       },
       {500, 500},
       "Wide"},
      {"a higher sort order is on top, even when created first",
       [](HitTest& t, Engine& e) {
         // Created first on purpose: by creation order alone OnMenu would win, so only the sort
         // order can put OnPopup on top.
         t.button(test::makeCanvas(e, "Popup", 5), "OnPopup");
         t.button(test::makeCanvas(e, "Menu", 0), "OnMenu");
       },
       kInSpot, "OnPopup"},
      {"a negative sort order is under the default",
       [](HitTest& t, Engine& e) {
         t.button(test::makeCanvas(e, "Menu", 0), "OnMenu");
         t.button(test::makeCanvas(e, "Back", -1), "OnBack");
       },
       kInSpot, "OnMenu"},
      {"among equal sort orders the later canvas is on top",
       [](HitTest& t, Engine& e) {
         t.button(test::makeCanvas(e, "A", 2), "OnA");
         t.button(test::makeCanvas(e, "B", 2), "OnB");
       },
       kInSpot, "OnB"},
      {"a disabled canvas takes nothing",
       [](HitTest& t, Engine& e) {
         t.button(test::makeCanvas(e, "Menu", 0), "OnMenu");
         SceneObject& top = test::makeCanvas(e, "Off", 9);
         t.button(top, "OnOff");
         top.getComponent<Canvas>()->setEnabled(false);
       },
       kInSpot, "OnMenu"},
      {"a canvas inside a canvas belongs to its tree",
       [](HitTest& t, Engine& e) {
         SceneObject& outer = test::makeCanvas(e, "Outer", 0);
         SceneObject& nested = outer.createChild("Nested");
         // The high sort order must have no effect here. The nested canvas is sorted as an
         // ordinary child of Outer, so its button lies under the later sibling LaterInOuter.
         nested.addComponent<Canvas>().setSortOrder(50);
         t.button(nested, "InNested");
         t.button(outer, "LaterInOuter");
       },
       kInSpot, "LaterInOuter"},
  };
  for (const TopCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::FreshEngine fresh;
    HitTest& self = *this;
    pressed.clear();
    c.build(self, fresh.engine);
    // The click goes to the engine of this case; clickAt() would click in the fixture's own
    // engine, where nothing was built.
    fresh.engine.system<UiSystem>().click(c.point);
    // Exactly one name is expected, so a press that also reached the widget underneath would fail.
    EXPECT_EQ(pressed, std::vector<std::string>{c.expected});
  }
}

// Canvases come in ascending sort order, and inside a canvas a parent comes before its children
// and an earlier branch before a later one. Top is created first but has sort order 1, so its
// image is last. The hidden image and the inactive object leave no entry.
TEST_F(HitTest, TheDrawOrderIsTheOrderPressesSeeFromTheBottomUp) {
  SceneObject& top = test::makeCanvas(engine(), "Top", 1);
  auto& topImage = top.addComponent<Image>();
  SceneObject& bottom = test::makeCanvas(engine(), "Bottom", 0);
  SceneObject& panel = test::placed(bottom, "Panel", {0, 0, 500, 500});
  auto& panelImage = panel.addComponent<Image>();
  auto& label = test::placed(panel, "Label", {10, 10, 50, 20}).addComponent<Text>();
  auto& hidden = test::placed(panel, "Hidden", {0, 0, 5, 5}).addComponent<Image>();
  hidden.setShown(false);
  auto& later = test::placed(bottom, "Later", {0, 0, 5, 5}).addComponent<Image>();
  SceneObject& off = test::placed(bottom, "Off", {0, 0, 5, 5});
  off.addComponent<Image>();
  off.setActive(false);

  std::vector<Widget*> order;
  for (const UiDrawItem& item : ui().drawList())
    order.push_back(item.widget);
  EXPECT_EQ(order, (std::vector<Widget*>{&panelImage, &label, &later, &topImage}));
  // Entry 1 is the label. Its panel starts at 0, 0, so the label's rectangle on the canvas equals
  // the one it was placed with.
  EXPECT_EQ(ui().drawList()[1].rect, (Rect{10, 10, 50, 20}));
}

struct CoverCase {
  std::string name;
  std::function<void(SceneObject& cover)> make;
  // True if the cover takes the press away from the button beneath it.
  bool blocks;
};

// The cover spans the canvas over the lower button. Note the two button cases: a button that is
// not interactable still blocks, because it is shown and stays a raycast target, while a disabled
// one lets the press through. An object without a widget has nothing to hit.
TEST_F(HitTest, WhatLiesOnTopBlocksThePressOnlyWhenItIsAShownRaycastTarget) {
  const std::vector<CoverCase> cases = {
      {"an image", [](SceneObject& o) { o.addComponent<Image>(); }, true},
      {"an image that is no raycast target",
       [](SceneObject& o) { o.addComponent<Image>().setRaycastTarget(false); }, false},
      {"a hidden image", [](SceneObject& o) { o.addComponent<Image>().setShown(false); }, false},
      {"a text", [](SceneObject& o) { o.addComponent<Text>(); }, true},
      {"a text that is no raycast target",
       [](SceneObject& o) { o.addComponent<Text>().setRaycastTarget(false); }, false},
      {"a button that is not interactable",
       [](SceneObject& o) { o.addComponent<Button>().setInteractable(false); }, true},
      {"a disabled button", [](SceneObject& o) { o.addComponent<Button>().setEnabled(false); },
       false},
      {"an inactive image",
       [](SceneObject& o) {
         o.addComponent<Image>();
         o.setActive(false);
       },
       false},
      {"a layout without any widget", [](SceneObject&) {}, false},
      {"an image under an untouchable group",
       [](SceneObject& o) {
         o.addComponent<Image>();
         o.addComponent<ControlGroup>().setTouchable(false);
       },
       false},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::FreshEngine fresh;
    SceneObject& canvas = test::makeCanvas(fresh.engine, "Canvas");
    bool pressedLower = false;
    test::placed(canvas, "Lower", kSpot).addComponent<Button>().onClick().add([&] {
      pressedLower = true;
    });
    SceneObject& cover = test::placed(canvas, "Cover", {0, 0, 1920, 1080});
    c.make(cover);
    UiSystem& ui = fresh.engine.system<UiSystem>();
    const UiHit hit = ui.hitTest(kInSpot);
    // The hit names the object on top even if nothing there can be pressed, so a blocked press
    // reports the cover and not null.
    EXPECT_EQ(hit.object, c.blocks ? &cover : canvas.findChild("Lower"));
    // None of the blocking covers can be operated, so the click returns null exactly when the
    // cover blocks.
    EXPECT_EQ(ui.click(kInSpot) == nullptr, c.blocks);
    EXPECT_EQ(pressedLower, !c.blocks);
  }
}

TEST_F(HitTest, APressOnALabelGoesToItsButton) {
  SceneObject& canvas = test::makeCanvas(engine(), "Canvas");
  Button& play = button(canvas, "Play");
  test::placed(play.object(), "Label", {10, 10, 50, 20}).addComponent<Text>().setText("PLAY");
  // The label's place is relative to the button: it spans 110 to 160 by 110 to 130, and the point
  // is 120, 115, so it lies on the label and not just on the button around it.
  const Vec2 onLabel = kSpot.min() + Vec2{20, 15};
  // The hit keeps both answers apart: object is what lies under the point, selectable is the
  // control found from there upwards.
  EXPECT_EQ(ui().hitTest(onLabel).object, canvas.findChild("Play/Label"));
  EXPECT_EQ(ui().hitTest(onLabel).selectable, &play);
  EXPECT_EQ(clickAt(onLabel), std::vector<std::string>{"Play"});
  play.setInteractable(false);
  EXPECT_EQ(clickAt(onLabel), std::vector<std::string>{});
  // The label is still hit, but a parent that is not interactable is not offered as the
  // selectable.
  EXPECT_EQ(ui().hitTest(onLabel).selectable, nullptr);
}

// Left and Right share the edge at x 100, so 50, 50 and 150, 50 lie on different buttons. A down
// on one and an up on the other presses neither, and the up always ends the hold.
TEST_F(HitTest, APressNeedsTheDownAndTheUpOverTheSameWidget) {
  SceneObject& canvas = test::makeCanvas(engine(), "Canvas");
  Button& left = button(canvas, "Left", {0, 0, 100, 100});
  button(canvas, "Right", {100, 0, 100, 100});

  ui().pointerDown({50, 50});
  EXPECT_EQ(ui().heldDown(), &left);
  EXPECT_EQ(ui().pointerUp({150, 50}), nullptr);
  EXPECT_EQ(ui().heldDown(), nullptr);
  EXPECT_TRUE(pressed.empty());

  ui().pointerDown({50, 50});
  // The pointer may move in between as long as it is still over the same button.
  EXPECT_EQ(ui().pointerUp({60, 40}), &left);
  EXPECT_EQ(pressed, std::vector<std::string>{"Left"});

  // Made non-interactable while held: the up does nothing.
  pressed.clear();
  ui().pointerDown({50, 50});
  // The state is checked again at the up; being interactable at the down is not enough.
  left.setInteractable(false);
  EXPECT_EQ(ui().pointerUp({50, 50}), nullptr);
  EXPECT_EQ(ui().pointerUp({150, 50}), nullptr);  // an up with no down
  EXPECT_TRUE(pressed.empty());
  // No widget lies at this point, so a complete click there is harmless too.
  EXPECT_EQ(clickAt({500, 500}), std::vector<std::string>{});
}

// The same down and up drives the other controls: a toggle flips, a slider takes the value under
// the pointer, and a dropdown opens or closes.
TEST_F(HitTest, PressesOperateTogglesSlidersAndDropdowns) {
  SceneObject& canvas = test::makeCanvas(engine(), "Canvas");
  auto& toggle = test::placed(canvas, "Sound", {0, 0, 100, 100}).addComponent<Toggle>();
  auto& slider = test::placed(canvas, "Volume", {200, 0, 400, 50}).addComponent<Slider>();
  slider.setRange(0, 20);
  auto& dropdown = test::placed(canvas, "Quality", {0, 200, 300, 50}).addComponent<Dropdown>();

  ui().click({50, 50});
  EXPECT_TRUE(toggle.isOn());
  ui().click({50, 50});
  EXPECT_FALSE(toggle.isOn());
  // The slider spans x 200 to 600 and its range is 0 to 20, so x 300 is a quarter of the way: 100
  // / 400 * 20 = 5.
  ui().click({300, 25});
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  // The last point inside the slider gives 399 / 400 * 20 = 19.95, hence the tolerance.
  ui().click({599, 25});
  EXPECT_NEAR(slider.value(), 20.0f, 0.1f);
  ui().click({100, 220});
  EXPECT_TRUE(dropdown.expanded());
  // A second click on the same place closes the list again.
  ui().click({100, 220});
  EXPECT_FALSE(dropdown.expanded());
}

// An empty pressedName means that no button ran, and an empty logLine that the log stays empty.
struct PressByNameCase {
  std::string path;
  PressOutcome outcome;
  std::string pressedName;
  std::string logLine;
};

// The driver finds a button by its bare name or by its path from the canvas, without a pointer.
// Play, Locked and Back share one spot, yet Play is pressed although Back lies over it. A locked
// button is found but refused, while an inactive button or an object with only a text counts as
// not found.
TEST_F(HitTest, TheDriverPressesButtonsByNameOrPath) {
  const std::vector<PressByNameCase> cases = {
      {"Play", PressOutcome::Pressed, "Play", ""},
      {"Menu/Panel/Play", PressOutcome::Pressed, "Play", ""},
      {"Back", PressOutcome::Pressed, "Back", ""},
      {"Locked", PressOutcome::NotInteractable, "", "Button 'Locked' is not interactable"},
      {"Missing", PressOutcome::NotFound, "", "No button 'Missing' to press"},
      {"Menu/Panel/Missing", PressOutcome::NotFound, "", "No button 'Menu/Panel/Missing' to press"},
      {"Hidden", PressOutcome::NotFound, "", "No button 'Hidden' to press"},
      {"Title", PressOutcome::NotFound, "", "No button 'Title' to press"},
  };
  for (const PressByNameCase& c : cases) {
    SCOPED_TRACE(c.path);
    test::FreshEngine fresh;
    pressed.clear();
    SceneObject& menu = test::makeCanvas(fresh.engine, "Menu");
    SceneObject& panel = test::placed(menu, "Panel", {0, 0, 1920, 1080});
    button(panel, "Play");
    button(panel, "Locked").setInteractable(false);
    button(panel, "Hidden").object().setActive(false);
    test::placed(panel, "Title", kSpot).addComponent<Text>();
    // Two objects share the name; the one with the button is meant.
    test::placed(panel, "Back", kSpot).addComponent<Text>();
    button(panel, "Back");

    EXPECT_EQ(fresh.engine.system<UiSystem>().pressButton(c.path), c.outcome);
    EXPECT_EQ(pressed, c.pressedName.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.pressedName});
    const std::vector<LogLine> expectedLog =
        c.logLine.empty() ? std::vector<LogLine>{}
                          : std::vector<LogLine>{{LogLevel::Error, c.logLine}};
    // Compares the whole log, so a successful press must write nothing and a failed one exactly
    // one error line.
    EXPECT_EQ(fresh.engine.log().lines(), expectedLog);
  }
}

}  // namespace
}  // namespace platform
