/*
 * Builds one canvas in code: a title, a panel of controls and a faded strip. Small helpers create
 * the layout and hand back the object or text, so the caller adds the control and its handler.
 * Starting values are set without notifying and before the handlers are bound, so building the
 * screen does not set off the director.
 */
#include "scenes/demo_hud.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace scenes {

namespace {

using platform::Color;
using platform::SceneObject;

constexpr Color kPanelColor{0.08f, 0.10f, 0.14f, 0.72f};
constexpr Color kLabelColor{0.95f, 0.96f, 0.98f, 1.0f};

// Places `object` at (x, y) from its parent's bottom left, `w` × `h` canvas units.
SceneObject& place(SceneObject& object, float x, float y, float w, float h) {
  auto& r = object.addComponent<platform::LayoutRect>();
  // With both anchors on one corner the size delta is the full size, and the zero pivot makes the
  // position that of the object's own bottom left corner.
  r.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  r.setPivot({0.0f, 0.0f});
  r.setAnchoredPosition({x, y});
  r.setSizeDelta({w, h});
  return object;
}

// A text that fills its parent.
platform::Text& label(platform::Engine& e, SceneObject& parent, std::string text, int size) {
  SceneObject& o = e.createObject(parent.name() + " Label", &parent);
  auto& r = o.addComponent<platform::LayoutRect>();
  // Anchors on opposite corners with a zero size delta give exactly the parent's rect, whatever
  // its size.
  r.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  r.setSizeDelta({0.0f, 0.0f});
  auto& t = o.addComponent<platform::Text>();
  t.setText(std::move(text));
  t.setFontSize(size);
  t.setColor(kLabelColor);
  // The text covers its parent and lies over it, so it is left out of hit testing and the press
  // lands on the parent itself.
  t.setRaycastTarget(false);
  return t;
}

// Adds the caption and returns an empty object beside it for the caller's control. The caption
// ends at 30 + 220 = 250 and the control starts at 270, a gap of 20.
SceneObject& row(platform::Engine& e, SceneObject& panel, const std::string& name, float y,
                 const std::string& caption) {
  SceneObject& text = place(e.createObject(name + " Caption", &panel), 30.0f, y, 220.0f, 70.0f);
  auto& t = text.addComponent<platform::Text>();
  t.setText(caption);
  t.setFontSize(34);
  t.setColor(kLabelColor);
  return place(e.createObject(name, &panel), 270.0f, y, 420.0f, 70.0f);
}

}  // namespace

void buildDemoHud(platform::Engine& e, platform::Component& director) {
  SceneObject& canvas = e.createObject("Hud");
  canvas.addComponent<platform::Canvas>();

  SceneObject& title = place(e.createObject("Title", &canvas), 560.0f, 960.0f, 800.0f, 90.0f);
  auto& t = title.addComponent<platform::Text>();
  t.setText("Paradrop demo");
  t.setFontSize(64);
  t.setColor(kLabelColor);

  SceneObject& panel = place(e.createObject("Panel", &canvas), 40.0f, 40.0f, 720.0f, 560.0f);
  panel.addComponent<platform::Image>().setColor(kPanelColor);

  SceneObject& play = place(e.createObject("Play", &panel), 30.0f, 450.0f, 320.0f, 80.0f);
  // The operation is named by a string, so it has to match a name in the director's operation
  // table.
  play.addComponent<platform::Button>().onClick().bind(
      platform::Binding{director, "Play", {}, false});
  label(e, play, "Play", 40);
  SceneObject& locked = place(e.createObject("Locked", &panel), 370.0f, 450.0f, 320.0f, 80.0f);
  locked.addComponent<platform::Button>().setInteractable(false);
  label(e, locked, "Locked", 40);

  auto& sound = row(e, panel, "Sound", 350.0f, "Sound").addComponent<platform::Toggle>();
  sound.setIsOnWithoutNotify(true);
  sound.onValueChanged().bind(platform::Binding::passingValue(director, "SetSound"));

  auto& volume = row(e, panel, "Volume", 250.0f, "Volume").addComponent<platform::Slider>();
  volume.setValueWithoutNotify(0.6f);
  volume.onValueChanged().bind(platform::Binding::passingValue(director, "SetVolume"));

  auto& quality = row(e, panel, "Quality", 150.0f, "Quality").addComponent<platform::Dropdown>();
  const auto& q = e.system<platform::GraphicsSettings>().quality();
  // The options are the level names in order, so the index of an option serves as the level handed
  // to SetQuality.
  quality.setOptions(q.names());
  quality.setValueWithoutNotify(q.qualityLevel());
  quality.onValueChanged().bind(platform::Binding::passingValue(director, "SetQuality"));

  // A bar is read by its label as well as by its length and colour.
  SceneObject& health = place(e.createObject("Health", &panel), 30.0f, 40.0f, 660.0f, 60.0f);
  health.addComponent<platform::Image>().setColor({0.05f, 0.05f, 0.06f, 0.9f});
  SceneObject& fill = place(e.createObject("Health Fill", &health), 0.0f, 0.0f, 660.0f, 60.0f);
  auto& bar = fill.addComponent<platform::Image>();
  bar.setColor({0.80f, 0.22f, 0.18f, 1.0f});
  // The fill is as wide as its track and shows the value by its fill amount: 0.7 of 660 is 462
  // units.
  bar.setFillAmount(0.7f);
  bar.setRaycastTarget(false);
  // Created after the fill, so that as the later sibling it is drawn over the bar.
  label(e, health, "Health 70%", 34);

  SceneObject& faded = place(e.createObject("Faded", &canvas), 1160.0f, 40.0f, 720.0f, 120.0f);
  // The group covers its own object as well as those below, so both the image and the label are
  // drawn at half opacity.
  faded.addComponent<platform::ControlGroup>().setAlpha(0.5f);
  faded.addComponent<platform::Image>().setColor({0.20f, 0.35f, 0.60f, 1.0f});
  label(e, faded, "Control group at half opacity", 36);
}

}  // namespace scenes
