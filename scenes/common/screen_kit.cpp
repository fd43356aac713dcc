/*
 * Screens are put together from small helpers: placedChild and filledChild create an object with
 * its layout rect, and the functions after them add an image, text or button and return a
 * reference for further styling. A button's words live in a child named "Label". The styling
 * functions find it by that name, so that name ties them to plainButton, and a button without such
 * a child simply keeps its words' styling undone.
 */
#include "scenes/common/screen_kit.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/dialog_layer.hpp"
#include "scenes/common/pop_in.hpp"
#include "scenes/common/press_scale.hpp"

namespace scenes {

using platform::SceneObject;

SceneObject& screenCanvas(platform::Engine& engine, std::string name, int sortOrder) {
  SceneObject& root = engine.createObject(std::move(name));
  root.addComponent<platform::Canvas>().setSortOrder(sortOrder);
  return root;
}

SceneObject& placedChild(SceneObject& parent, std::string name, platform::Rect r) {
  SceneObject& child = parent.createChild(std::move(name));
  auto& layout = child.addComponent<platform::LayoutRect>();
  // With both anchors on the parent's lower left corner, the size delta is the size itself. The
  // pivot is the middle, so the position must be the rect's centre: x 100 with width 40 gives 120.
  layout.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  layout.setPivot({0.5f, 0.5f});
  layout.setAnchoredPosition({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
  layout.setSizeDelta({r.width, r.height});
  return child;
}

SceneObject& filledChild(SceneObject& parent, std::string name) {
  SceneObject& child = parent.createChild(std::move(name));
  auto& layout = child.addComponent<platform::LayoutRect>();
  layout.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The anchors span the parent's corners, so a delta of zero means exactly the parent's size, and
  // the child follows when the parent is resized.
  layout.setSizeDelta({0.0f, 0.0f});
  return child;
}

platform::Image& backdrop(SceneObject& parent, std::string name, platform::Color color,
                          std::string picture) {
  // Unlike label and fillBar, this leaves the raycast target alone, because a backdrop has to
  // catch presses.
  auto& image = filledChild(parent, std::move(name)).addComponent<platform::Image>();
  image.setColor(color);
  image.setPicture(std::move(picture));
  return image;
}

platform::Image& screenBackdrop(SceneObject& parent, int mode) {
  // A mode outside 0 to 5 also ends up with kScreen, through the fallback in modeColour.
  return backdrop(parent, "Backdrop", mode == 0 ? theme::kScreen : theme::modeColour(mode),
                  "screen-backdrop");
}

platform::Image& dim(SceneObject& parent) {
  return backdrop(parent, "Dim", theme::kDim);
}

SceneObject& panel(SceneObject& parent, std::string name, platform::Rect r, bool raised) {
  SceneObject& box = placedChild(parent, std::move(name), r);
  auto& face = box.addComponent<platform::Image>();
  face.setPicture(raised ? "plate" : "panel");
  face.setColor(raised ? theme::kSurfaceRaised : theme::kSurface);
  return box;
}

platform::Text& label(SceneObject& parent, std::string name, platform::Rect r, std::string text,
                      theme::Type role) {
  const theme::TypeStyle style = theme::type(role);
  auto& t = placedChild(parent, std::move(name), r).addComponent<platform::Text>();
  t.setText(std::move(text));
  t.setFontSize(style.size);
  t.setFace(style.face);
  t.setColor(style.color);
  t.setRaycastTarget(false);
  return t;
}

platform::Text& label(SceneObject& parent, std::string name, platform::Rect r, std::string text,
                      int fontSize) {
  // Body supplies the face only; size and colour are replaced below, so restyling Body's colour or
  // size does not reach these labels.
  platform::Text& t = label(parent, std::move(name), r, std::move(text), theme::Type::Body);
  t.setFontSize(fontSize);
  t.setColor(theme::kInk);
  return t;
}

platform::Image& fillBar(SceneObject& parent, std::string name, platform::Rect r) {
  // The track's name is made from `name` before the move below empties it. The plain name goes to
  // the inner bar, which is also what the caller gets back.
  SceneObject& track = placedChild(parent, name + "Track", r);
  auto& back = track.addComponent<platform::Image>();
  back.setPicture("bar");
  back.setColor(theme::kSurfaceSunk);
  back.setRaycastTarget(false);
  auto& bar = filledChild(track, std::move(name)).addComponent<platform::Image>();
  bar.setPicture("bar");
  bar.setColor(theme::kAccent);
  bar.setRaycastTarget(false);
  return bar;
}

platform::Button& plainButton(SceneObject& parent, std::string name, platform::Rect r,
                              std::string text) {
  SceneObject& object = placedChild(parent, std::move(name), r);
  auto& b = object.addComponent<platform::Button>();
  b.setClickSound(std::string("click"));
  object.addComponent<PressScale>();
  // With empty text no "Label" child exists, so primary and hudStyle then change only the button's
  // style, and withIcon drops its icon.
  if (!text.empty()) {
    platform::Text& words = label(object, "Label", {0.0f, 0.0f, r.width, r.height}, std::move(text),
                                  theme::Type::Button);
    // A low button gets words to match.
    words.setFontSize(std::min(words.fontSize(), static_cast<int>(r.height * 0.46f)));
  }
  return b;
}

platform::Button& button(SceneObject& parent, std::string name, platform::Rect r, std::string text,
                         platform::Component& target, std::string operation,
                         platform::OpArg argument) {
  platform::Button& b = plainButton(parent, std::move(name), r, std::move(text));
  alsoBind(b, target, std::move(operation), std::move(argument));
  return b;
}

void alsoBind(platform::Button& b, platform::Component& target, std::string operation,
              platform::OpArg argument) {
  // The operation is stored as a string, so renaming it in its component means changing the string
  // at the callers too.
  b.onClick().bind(platform::Binding{platform::Ref<platform::Component>(target),
                                     std::move(operation), std::move(argument)});
}

platform::Button& primary(platform::Button& b) {
  b.setStyle(platform::ButtonStyle::Primary);
  // The style does not carry over to the words, which are a separate text with the ink label gave
  // them, so they are recoloured here.
  if (SceneObject* words = b.object().findChild("Label")) {
    if (auto* t = words->getComponent<platform::Text>())
      t->setColor(theme::kInkOnAccent);
  }
  return b;
}

platform::Button& withIcon(platform::Button& b, std::string icon) {
  if (SceneObject* words = b.object().findChild("Label")) {
    if (auto* t = words->getComponent<platform::Text>())
      t->setIcon(std::move(icon));
  }
  return b;
}

platform::Button& hudStyle(platform::Button& b) {
  b.setStyle(platform::ButtonStyle::Hud);
  if (SceneObject* words = b.object().findChild("Label")) {
    if (auto* t = words->getComponent<platform::Text>())
      t->setColor(theme::kHudInk);
  }
  return b;
}

void pressFeedback(platform::Button& b) {
  // Buttons from plainButton already have a PressScale; the check keeps a second one from being
  // added, also on repeated calls.
  if (b.object().getComponent<PressScale>() == nullptr)
    b.object().addComponent<PressScale>();
}

void overTheWorld(SceneObject& branch) {
  // Handles this object's own texts, then recurses into the children. It reaches only what exists
  // at the time of the call, so the branch has to be built first.
  for (platform::Text* t : branch.getComponents<platform::Text>())
    t->setShadow(true);
  for (SceneObject* child : branch.children())
    overTheWorld(*child);
}

DialogParts dialogFrame(SceneObject& parent, std::string name, platform::Rect r, std::string title,
                        bool shown, bool popIn) {
  SceneObject& root = filledChild(parent, std::move(name));
  // Dim, box and title all hang from this root, so switching it alone shows or hides the whole
  // dialog.
  root.setActive(shown);
  dim(root);
  SceneObject& box = panel(root, "Box", r);
  // The pop-in sits on the box and not on the root, which leaves the dim out of the motion.
  if (popIn)
    box.addComponent<PopIn>();
  // Measured from the box's bottom edge: in a box 600 high the title runs from 470 to 580, leaving
  // 20 units free above it.
  if (!title.empty())
    label(box, "Title", {0, r.height - 130, r.width, 110}, std::move(title), theme::Type::Title);
  root.addComponent<Dialog>();
  return {root, box};
}

}  // namespace scenes
