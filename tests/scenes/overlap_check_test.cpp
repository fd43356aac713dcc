// The overlap rule the screen walk applies, on the smallest screens that show each case: what it
// must catch and what the layout means and it must let be.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/screen_kit.hpp"
#include "tests/scenes/overlap_check.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes::test {
namespace {

using platform::SceneObject;

// One small screen and the exact result expected of it. The paths in `overlaps` must stand in draw
// order, since the vectors are compared element by element.
struct Case {
  const char* what;
  std::function<void(SceneObject& screen)> build;
  std::vector<std::string> overlaps;
};

TEST(OverlapCheck, FindsWhatLiesOverAnotherAndLetsBeWhatIsMeantTo) {
  const Case cases[] = {
      {"two labels over each other",
       [](SceneObject& s) {
         // A spans x 100 to 400 and B starts at 300, so they share 100 units across and 40 up.
         label(s, "A", {100, 100, 300, 60}, "ONE", 30);
         label(s, "B", {300, 120, 300, 60}, "TWO", 30);
       },
       {"Screen/A and Screen/B"}},
      {"two labels side by side, touching",
       [](SceneObject& s) {
         // A ends at x 300, where B begins; the check's one unit of slack makes 301 < 300 false,
         // so touching passes.
         label(s, "A", {100, 100, 200, 60}, "ONE", 30);
         label(s, "B", {300, 100, 200, 60}, "TWO", 30);
       },
       {}},
      {"a button over another",
       [](SceneObject& s) {
         // The buttons share a 50 by 50 corner. Each label is paired with the other button and its
         // label, but not with its own button, which gives four pairs.
         plainButton(s, "BtnA", {100, 100, 300, 100}, "A");
         plainButton(s, "BtnB", {350, 150, 300, 100}, "B");
       },
       {"Screen/BtnA and Screen/BtnB", "Screen/BtnA and Screen/BtnB/Label",
        "Screen/BtnA/Label and Screen/BtnB", "Screen/BtnA/Label and Screen/BtnB/Label"}},
      {"a label on its button, and the parts of one tile",
       [](SceneObject& s) {
         platform::Button& tile = plainButton(s, "Tile", {100, 100, 200, 200}, "1");
         // The text is empty but the icon makes it count as content; only sharing the tile's
         // control with the number excuses the overlap.
         label(tile.object(), "Lock", {0, 0, 200, 60}, "", 30).setIcon("lock");
       },
       {}},
      {"labels on a panel, the panel on the backdrop",
       [](SceneObject& s) {
         screenBackdrop(s);
         SceneObject& box = panel(s, "Box", {100, 100, 800, 600});
         label(box, "Title", {0, 500, 800, 100}, "TITLE", 30);
       },
       {}},
      {"a label of the screen under an open dialog, and one over the dialog's title",
       [](SceneObject& s) {
         // Built before the dialog, so it is drawn below the dim and dropped from the comparison.
         label(s, "Under", {500, 500, 600, 100}, "COVERED", 30);
         const DialogParts d = dialogFrame(s, "Dialog", {400, 300, 800, 400}, "TITLE", true);
         label(d.box, "Over", {0, 300, 800, 60}, "ON THE TITLE", 30);
       },
       {"Screen/Dialog/Box/Title and Screen/Dialog/Box/Over"}},
      {"an empty text, and a hidden label",
       [](SceneObject& s) {
         label(s, "A", {100, 100, 300, 60}, "ONE", 30);
         label(s, "Empty", {100, 100, 300, 60}, "", 30);
         label(s, "Hidden", {100, 100, 300, 60}, "GONE", 30).object().setActive(false);
         // Full alpha on the label itself does not matter here: the zero set on its parent group
         // must reach the drawn item.
         SceneObject& clear = filledChild(s, "Clear");
         clear.addComponent<platform::ControlGroup>().setAlpha(0.0f);
         label(clear, "SeeThrough", {100, 100, 300, 60}, "CLEAR", 30);
       },
       {}},
  };
  for (const Case& c : cases) {
    // A new engine per case keeps one case's widgets out of the next one's draw list.
    platform::test::FreshEngine fresh;
    SceneObject& screen = screenCanvas(fresh.engine, "Screen");
    c.build(screen);
    EXPECT_EQ(unmeantOverlaps(fresh.engine.system<platform::UiSystem>().drawList()), c.overlaps)
        << c.what;
  }
}

}  // namespace
}  // namespace scenes::test
