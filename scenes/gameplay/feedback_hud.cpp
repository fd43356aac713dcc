/*
 * Builds four kinds of feedback as inactive children of the display: the hit marks, the arrow and
 * the ring's dots are coloured squares, the callout a line of text. Each builder adds its
 * component to the display itself, not to the hidden object, and hands it references to what it
 * has built. The builders depend on nothing from one another; only the ring also looks at the ammo
 * display.
 */
#include "scenes/gameplay/feedback_hud.hpp"

#include <string>

#include "platform/engine/scene_object.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/gameplay/ammo_display.hpp"
#include "scenes/gameplay/damage_arrow.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/hit_marker.hpp"
#include "scenes/gameplay/kill_callout.hpp"
#include "scenes/gameplay/reload_ring.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec2;

// The crosshair's middle on the canvas.
constexpr Vec2 kCentre{960.0f, 540.0f};
constexpr platform::Color kBodyHit{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color kHeadHit{1.0f, 0.22f, 0.15f, 1.0f};
constexpr platform::Color kHarm{0.95f, 0.12f, 0.08f, 0.9f};
constexpr int kReloadDots = 16;
constexpr float kReloadRadius = 62.0f;

// A square of `side` canvas units centred at `at` (in the parent's canvas rect, which for the
// display is the whole canvas).
platform::Image& dot(SceneObject& parent, std::string name, Vec2 at, float side,
                     platform::Color color) {
  // The rect wants its lower corner, so half the side comes off: 16 units round (960, 540) start
  // at (952, 532).
  SceneObject& o =
      placedChild(parent, std::move(name), {at.x - side / 2.0f, at.y - side / 2.0f, side, side});
  auto& image = o.addComponent<platform::Image>();
  image.setColor(color);
  return image;
}

// An X of four strokes round the crosshair, each `pieces` squares of `side` from `from` out,
// `gap` apart along the diagonals.
void cross(SceneObject& mark, int pieces, float from, float gap, float side,
           platform::Color color) {
  const Vec2 diagonals[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  int n = 0;
  for (const Vec2 d : diagonals) {
    for (int k = 0; k < pieces; ++k) {
      // A diagonal such as (1, 1) is about 1.414 long, so 0.7071 makes the distance count along
      // the stroke: the head mark's last piece, 16 + 3 * 10 = 46 out, sits about 32.5 across and
      // 32.5 up or down.
      const float r = (from + gap * static_cast<float>(k)) * 0.7071f;
      dot(mark, "Stroke" + std::to_string(n++), kCentre + d * r, side, color);
    }
  }
}

SceneObject& hidden(SceneObject& parent, std::string name) {
  SceneObject& o = filledChild(parent, std::move(name));
  o.setActive(false);
  return o;
}

void buildHitMarker(SceneObject& hud) {
  SceneObject& body = hidden(hud, "HitMarkBody");
  cross(body, 2, 16.0f, 9.0f, 6.0f, kBodyHit);
  SceneObject& head = hidden(hud, "HitMarkHead");
  cross(head, 4, 16.0f, 10.0f, 8.0f, kHeadHit);
  dot(head, "Centre", kCentre, 8.0f, kHeadHit);
  // This walks the children present at the call, so it has to follow the last piece added; a later
  // one would keep its own raycast setting.
  decoration(body);
  decoration(head);
  auto& marker = hud.addComponent<HitMarker>();
  marker.bodyMark = body;
  marker.headMark = head;
}

void buildDamageArrow(SceneObject& hud, const PlayerParts& player) {
  SceneObject& arrow = hidden(hud, "DamageArrow");
  auto& pointer = hud.addComponent<DamageArrow>();
  pointer.player = player.player;
  pointer.arrow = arrow;
  pointer.centre = kCentre;
  for (int k = 0; k < 5; ++k) {
    // All five pieces start stacked on the crosshair; the arrow component receives their layout
    // rects rather than the images.
    platform::Image& piece = dot(arrow, "Piece" + std::to_string(k), kCentre, 16.0f, kHarm);
    pointer.pieces.emplace_back(*piece.object().getComponent<platform::LayoutRect>());
  }
  decoration(arrow);
}

void buildReloadRing(SceneObject& hud, const GameplayHud& parts) {
  SceneObject& ring = hidden(hud, "ReloadRing");
  auto& reload = hud.addComponent<ReloadRing>();
  reload.ring = ring;
  for (int k = 0; k < kReloadDots; ++k) {
    // Dots stand 22.5 degrees apart, so dot 4 is at 90; the float product keeps the division from
    // dropping the half degree.
    const float bearing = 360.0f * static_cast<float>(k) / kReloadDots;
    reload.dots.emplace_back(dot(ring, "Dot" + std::to_string(k),
                                 onRing(kCentre, kReloadRadius, bearing), 10.0f, reload.unlit));
  }
  label(ring, "ReloadLabel", {kCentre.x - 120.0f, kCentre.y - 130.0f, 240.0f, 44.0f}, "RELOADING",
        28);
  decoration(ring);
  // The guns are taken as they stand now, so the ammo display must have been given its own before
  // this runs.
  if (parts.ammo)
    reload.guns = parts.ammo->guns;
}

void buildKillCallout(SceneObject& hud) {
  // Starts 90 units right of the crosshair's middle, leaving the target uncovered.
  platform::Text& text =
      label(hud, "KillCallout", {1050.0f, 515.0f, 420.0f, 60.0f}, std::string(kKillCallout), 36);
  text.setColor(kAccent);
  text.object().setActive(false);
  hud.addComponent<KillCallout>().text = text;
}

}  // namespace

void buildFeedbackHud(const GameplayHud& hud, const PlayerParts& player) {
  SceneObject* display = hud.hud.get();
  if (display == nullptr)
    return;
  buildHitMarker(*display);
  buildDamageArrow(*display, player);
  buildReloadRing(*display, hud);
  buildKillCallout(*display);
}

}  // namespace scenes
