#include "scenes/common/screen_kit.hpp"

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
  layout.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  layout.setPivot({0.0f, 0.0f});
  layout.setAnchoredPosition({r.x, r.y});
  layout.setSizeDelta({r.width, r.height});
  return child;
}

SceneObject& filledChild(SceneObject& parent, std::string name) {
  SceneObject& child = parent.createChild(std::move(name));
  auto& layout = child.addComponent<platform::LayoutRect>();
  layout.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  layout.setSizeDelta({0.0f, 0.0f});
  return child;
}

platform::Image& backdrop(SceneObject& parent, std::string name, platform::Color color,
                          std::string picture) {
  auto& image = filledChild(parent, std::move(name)).addComponent<platform::Image>();
  image.setColor(color);
  image.setPicture(std::move(picture));
  return image;
}

platform::Text& label(SceneObject& parent, std::string name, platform::Rect r, std::string text,
                      int fontSize) {
  auto& t = placedChild(parent, std::move(name), r).addComponent<platform::Text>();
  t.setText(std::move(text));
  t.setFontSize(fontSize);
  t.setColor(kInk);
  t.setRaycastTarget(false);
  return t;
}

platform::Image& fillBar(SceneObject& parent, std::string name, platform::Rect r) {
  SceneObject& track = placedChild(parent, name + "Track", r);
  auto& back = track.addComponent<platform::Image>();
  back.setColor({0.05f, 0.05f, 0.05f, 0.8f});
  back.setRaycastTarget(false);
  auto& bar = filledChild(track, std::move(name)).addComponent<platform::Image>();
  bar.setColor(kBarColor);
  bar.setRaycastTarget(false);
  return bar;
}

platform::Button& plainButton(SceneObject& parent, std::string name, platform::Rect r,
                              std::string text) {
  SceneObject& object = placedChild(parent, std::move(name), r);
  auto& b = object.addComponent<platform::Button>();
  b.setClickSound(std::string("click"));
  if (!text.empty())
    label(object, "Label", {0.0f, 0.0f, r.width, r.height}, std::move(text), 36);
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
  b.onClick().bind(platform::Binding{platform::Ref<platform::Component>(target),
                                     std::move(operation), std::move(argument)});
}

}  // namespace scenes
