// The widget index finds what a walk down the whole draw list would find, in the same order and
// with the same rects and alphas, through widgets made, destroyed, renamed, rebound, hidden and
// moved.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform {
namespace {

// Compares the index's lookups by name and by bound operation with a filter over UiSystem's draw
// list, which serves as the reference. The fixture builds two canvases of widgets, and the table
// test applies changes one after another, comparing after each, so later changes start from what
// earlier ones left. Both sides are reduced to Drawn values, so widgets, order, rects and alphas
// all have to match. Two further tests check fixed counts around a destroy, and the order and hits
// of open dropdown rows.
const std::vector<std::string> kNames = {"Play", "Back", "Title", "Menu/Play", "Sound"};
const std::vector<std::string> kOperations = {"Ping", "SetCount", "SetFlag"};

struct Drawn {
  const Widget* widget;
  Rect rect;
  float alpha;
  bool operator==(const Drawn&) const = default;
};

// GoogleTest prints a failed comparison with this. It reads the name through the widget pointer,
// so the widget must still exist then.
void PrintTo(const Drawn& d, std::ostream* os) {
  *os << d.widget->object().name() << " " << d.widget->typeName() << " alpha " << d.alpha;
}

std::vector<Drawn> drawn(const std::vector<UiDrawItem>& items) {
  std::vector<Drawn> out;
  for (const UiDrawItem& item : items)
    out.push_back({item.widget, item.rect, item.alpha});
  return out;
}

// The reference answer: erase_if keeps the remaining items in draw order, so the order can be
// compared as well.
std::vector<Drawn> walked(const UiSystem& ui, const std::function<bool(const Widget&)>& keep) {
  std::vector<UiDrawItem> items = ui.drawList();
  std::erase_if(items, [&](const UiDrawItem& item) { return !keep(*item.widget); });
  return drawn(items);
}

// Widgets that aren't Selectable give an empty string, which is not in kOperations, so they match
// no lookup.
std::string boundTo(const Widget& w) {
  const auto* s = dynamic_cast<const Selectable*>(&w);
  return s ? std::string(s->boundOperation()) : std::string();
}

// Its members are public because the changes reach them through a WidgetIndexTest reference, which
// protected access would refuse even inside a test.
class WidgetIndexTest : public ::testing::Test {
 public:
  WidgetIndexTest() {
    menu_ = &test::makeCanvas(engine(), "Menu");
    popup_ = &test::makeCanvas(engine(), "Popup", 2);
    button(*menu_, "Play", "Ping");
    button(*menu_, "Back", "SetCount");
    panel_ = &test::placed(*menu_, "Panel", {0, 0, 600, 600});
    panel_->addComponent<Image>();
    test::placed(*panel_, "Title", {10, 10, 100, 40}).addComponent<Text>().setText("Hello");
    button(*panel_, "Play", "Ping");
    button(*popup_, "Back", "Ping");
    auto& sound = test::placed(*popup_, "Sound", {0, 200, 80, 40}).addComponent<Toggle>();
    sound.onValueChanged().bind(Binding::passingValue(Ref<Component>(recorder()), "SetFlag"));
  }

  Engine& engine() { return fresh_.engine; }
  UiSystem& ui() { return engine().system<UiSystem>(); }
  test::Recorder& recorder() {
    if (!recorder_)
      recorder_ = &engine().createObject("Recorder").addComponent<test::Recorder>();
    return *recorder_;
  }
  Button& button(SceneObject& parent, const std::string& name, const std::string& operation) {
    // Counted before the new child is added, so the menu's Play sits at y 0 and its Back at 50.
    const float y = 50.0f * static_cast<float>(parent.childCount());
    auto& b = test::placed(parent, name, {0, y, 120, 40}).addComponent<Button>();
    b.onClick().bind(Binding{Ref<Component>(recorder()), operation});
    return b;
  }

  // Every name and operation looked up through the index as a walk over the draw list finds it.
  void expectIndexAgrees() {
    // No object here is named "Menu/Play", so the walk finds nothing for it and the index must not
    // either, even once the panel is renamed Menu and holds a Play.
    for (const std::string& name : kNames) {
      SCOPED_TRACE("named " + name);
      EXPECT_EQ(drawn(ui().drawItemsOf(ui().index().named(name))),
                walked(ui(), [&](const Widget& w) { return w.object().name() == name; }));
    }
    for (const std::string& operation : kOperations) {
      SCOPED_TRACE("bound to " + operation);
      const std::vector<Selectable*> bound = ui().index().bound(operation);
      EXPECT_EQ(drawn(ui().drawItemsOf({bound.begin(), bound.end()})),
                walked(ui(), [&](const Widget& w) { return boundTo(w) == operation; }));
    }
  }

  test::FreshEngine fresh_;
  test::Recorder* recorder_ = nullptr;
  SceneObject* menu_ = nullptr;
  SceneObject* popup_ = nullptr;
  SceneObject* panel_ = nullptr;
};

struct Change {
  std::string what;
  std::function<void(WidgetIndexTest&)> apply;
};

TEST_F(WidgetIndexTest, LooksUpWhatTheDrawListHoldsThroughEveryKindOfChange) {
  // Order matters: hiding the panel is undone by the next entry, while the group's alpha of 0
  // stays on it, so what is added under the panel later is compared with that group in place.
  const std::vector<Change> changes = {
      {"as built", [](WidgetIndexTest&) {}},
      {"a button made", [](WidgetIndexTest& t) { t.button(*t.popup_, "Play", "SetCount"); }},
      {"a button destroyed, before the frame ends and after",
       [](WidgetIndexTest& t) {
         t.engine().destroy(*t.menu_->findChild("Back"));
         // Compares while the destroyed button still waits for the frame to end; the loop compares
         // again after runFrame.
         t.expectIndexAgrees();
         t.engine().runFrame();
       }},
      {"renamed", [](WidgetIndexTest& t) { t.popup_->findChild("Back")->setName("Play"); }},
      {"an ancestor renamed, which changes paths",
       [](WidgetIndexTest& t) { t.panel_->setName("Menu"); }},
      {"rebound",
       [](WidgetIndexTest& t) {
         auto& b = *t.panel_->findChild("Play")->getComponent<Button>();
         // Drops Ping first, so the button must leave that lookup as well as enter SetFlag's.
         b.onClick().clear();
         b.onClick().bind(Binding{Ref<Component>(t.recorder()), "SetFlag"});
       }},
      {"a binding added after a callback",
       [](WidgetIndexTest& t) {
         auto& b = t.button(*t.menu_, "Back", "Ping");
         // Drops the Ping binding that button() made, so the callback really comes first.
         b.onClick().clear();
         b.onClick().add([] {});
         b.onClick().bind(Binding{Ref<Component>(t.recorder()), "SetCount"});
       }},
      {"a branch hidden", [](WidgetIndexTest& t) { t.panel_->setActive(false); }},
      {"and shown again", [](WidgetIndexTest& t) { t.panel_->setActive(true); }},
      {"faded out by a group",
       [](WidgetIndexTest& t) { t.panel_->addComponent<ControlGroup>().setAlpha(0.0f); }},
      {"a widget disabled",
       [](WidgetIndexTest& t) {
         t.popup_->findChild("Sound")->getComponent<Toggle>()->setEnabled(false);
       }},
      {"a canvas disabled, then another given a lower sort order",
       [](WidgetIndexTest& t) {
         t.menu_->getComponent<Canvas>()->setEnabled(false);
         t.expectIndexAgrees();
         t.menu_->getComponent<Canvas>()->setEnabled(true);
         // Goes from 2 to below the menu's 0, so the popup's widgets now have to come before the
         // menu's.
         t.popup_->getComponent<Canvas>()->setSortOrder(-1);
       }},
      {"moved to the other canvas",
       [](WidgetIndexTest& t) { t.popup_->findChild("Play")->setParent(t.panel_); }},
      {"made inactive, created only once shown",
       [](WidgetIndexTest& t) {
         SceneObject& hidden = test::placed(*t.menu_, "Later", {0, 0, 10, 10});
         hidden.setActive(false);
         t.button(hidden, "Title", "Ping");
         t.expectIndexAgrees();
         hidden.setActive(true);
       }},
      {"a canvas nested in another, and a tree with no canvas",
       [](WidgetIndexTest& t) {
         SceneObject& inner = test::placed(*t.panel_, "Inner", {0, 0, 300, 300});
         inner.addComponent<Canvas>().setSortOrder(9);
         t.button(inner, "Play", "Ping");
         t.button(t.engine().createObject("Loose"), "Play", "Ping");
       }},
      {"a dropdown opened",
       [](WidgetIndexTest& t) {
         // Takes the name of the toggle disabled above, so one name now covers a disabled widget
         // and a live one.
         auto& d = test::placed(*t.popup_, "Sound", {400, 400, 100, 30}).addComponent<Dropdown>();
         d.setOptions({"Low", "High"});
         d.setExpanded(true);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(*this);
    expectIndexAgrees();
  }
}

TEST_F(WidgetIndexTest, FindsInactiveAndGoneWidgetsNoMore) {
  EXPECT_EQ(ui().index().named("Play").size(), 2u);
  // The menu's Play, the panel's Play and the popup's Back; destroying the panel takes one of them
  // with it.
  EXPECT_EQ(ui().index().bound("Ping").size(), 3u);
  engine().destroy(*panel_);
  engine().runFrame();
  EXPECT_EQ(ui().index().named("Play").size(), 1u);
  EXPECT_EQ(ui().index().named("Title").size(), 0u);
  EXPECT_EQ(ui().index().bound("Ping").size(), 2u);
  EXPECT_TRUE(ui().index().named("Nobody").empty());
  EXPECT_TRUE(ui().index().bound("").empty());
}

TEST_F(WidgetIndexTest, AnOpenDropdownsRowsComeInDrawOrderAndTakePresses) {
  auto& lower = test::placed(*menu_, "Quality", {800, 800, 100, 30}).addComponent<Dropdown>();
  lower.setOptions({"Low", "High"});
  // Has the same rect and as many options as the menu's dropdown, so the press below has to go by
  // draw order.
  auto& upper = test::placed(*popup_, "Quality", {800, 800, 100, 30}).addComponent<Dropdown>();
  upper.setOptions({"Off", "On"});
  lower.setExpanded(true);
  upper.setExpanded(true);
  const std::vector<UiOptionItem> rows = ui().openOptions();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].dropdown, &lower);
  // Each dropdown gives two rows, the menu's first because its canvas has the lower sort order, so
  // row 3 is the popup's second option, index 1.
  EXPECT_EQ(rows[3].dropdown, &upper);
  const UiHit hit = ui().hitTest(rows[3].rect.center());
  EXPECT_EQ(hit.selectable, &upper);
  EXPECT_EQ(hit.option, 1);
}

}  // namespace
}  // namespace platform
