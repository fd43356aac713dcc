#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/minimap/minimap.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/minimap/minimap_view.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
using test::FreshEngine;
namespace {

SceneObject& marked(Engine& engine, const std::string& name, Vec3 at, MarkerKind kind,
                    bool pinned = false) {
  SceneObject& o = engine.createObject(name);
  o.setPosition(at);
  auto& m = o.addComponent<MinimapMarker>(kind, name + ".png", Color{1.0f, 0.0f, 0.0f, 1.0f});
  m.pinToEdge = pinned;
  return o;
}

std::vector<std::string> icons(const Minimap& map) {
  std::vector<std::string> out;
  for (const MinimapMarker* m : map.markers())
    out.push_back(m->icon);
  return out;
}

TEST(MinimapMarkers, MarkersGoWithTheirObjectsAndAtOnceOnRequest) {
  FreshEngine fresh;
  Engine& engine = fresh.engine;
  Minimap& map = engine.system<Minimap>();
  SceneObject& enemy = marked(engine, "enemy", Vec3(1.0f), MarkerKind::Enemy);
  SceneObject& bomb = marked(engine, "bomb", Vec3(2.0f), MarkerKind::Bomb);
  SceneObject& crate = marked(engine, "crate", Vec3(3.0f), MarkerKind::Pickup);
  // A marker on a child counts as the parent's (a bomb's light, say).
  SceneObject& fuse = engine.createObject("fuse", &bomb);
  fuse.addComponent<MinimapMarker>(MarkerKind::Other, "fuse.png", kColorWhite);
  SceneObject& flag = marked(engine, "flag", Vec3(4.0f), MarkerKind::Objective);
  ASSERT_EQ(icons(map), (std::vector<std::string>{"enemy.png", "bomb.png", "crate.png", "fuse.png",
                                                  "flag.png"}));

  // Destroyed: off the map in the same frame, though the object lingers until its end.
  enemy.destroy();
  // Defused: removed at once, with its child's marker.
  EXPECT_EQ(map.removeMarkers(bomb), 2);
  EXPECT_EQ(map.removeMarkers(bomb), 0) << "nothing left to remove";
  // Hidden: off the map while hidden, back when shown.
  crate.setActive(false);
  EXPECT_EQ(icons(map), (std::vector<std::string>{"flag.png"}));

  engine.runFrame();
  EXPECT_EQ(bomb.getComponent<MinimapMarker>(), nullptr) << "the component went too";
  EXPECT_FALSE(bomb.isDestroying()) << "the bomb object itself is the caller's business";
  crate.setActive(true);
  EXPECT_EQ(icons(map), (std::vector<std::string>{"flag.png", "crate.png"}));
  flag.getComponent<MinimapMarker>()->remove();
  EXPECT_EQ(icons(map), (std::vector<std::string>{"crate.png"}));
}

// The player at (10, 0, 10); markers 10 m away in each direction of the world.
TEST(MinimapView, MarkersTurnWithThePlayersHeadingAndStayWithinTheRadius) {
  FreshEngine fresh;
  Engine& engine = fresh.engine;
  const Vec3 centre(10.0f, 0.0f, 10.0f);
  marked(engine, "north", centre + Vec3(0.0f, 0.0f, 10.0f), MarkerKind::Enemy);
  marked(engine, "east", centre + Vec3(10.0f, 3.0f, 0.0f), MarkerKind::Enemy);  // height ignored
  marked(engine, "far", centre + Vec3(0.0f, 0.0f, -50.0f), MarkerKind::Enemy);
  marked(engine, "goal", centre + Vec3(-60.0f, 0.0f, 0.0f), MarkerKind::Objective, true);
  const Minimap& map = engine.system<Minimap>();

  struct Case {
    float heading;
    Vec2 north, east, goal;
  };
  // Facing north (+z), north is up; facing east, north is to the left; facing south, it is down.
  const std::vector<Case> cases = {
      {0.0f, {0.0f, 0.5f}, {0.5f, 0.0f}, {-1.0f, 0.0f}},
      {90.0f, {-0.5f, 0.0f}, {0.0f, 0.5f}, {0.0f, -1.0f}},
      {180.0f, {0.0f, -0.5f}, {-0.5f, 0.0f}, {1.0f, 0.0f}},
      {-90.0f, {0.5f, 0.0f}, {0.0f, -0.5f}, {0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const MinimapView view = buildMinimapView(map, centre, c.heading, 20.0f);
    ASSERT_EQ(view.blips.size(), 3u) << "the far marker is clipped, heading " << c.heading;
    const MinimapBlip& north = view.blips[0];
    const MinimapBlip& east = view.blips[1];
    const MinimapBlip& goal = view.blips[2];
    EXPECT_EQ(north.icon, "north.png");
    EXPECT_EQ(goal.icon, "goal.png");
    for (auto [blip, want] : {std::pair{&north, c.north}, {&east, c.east}, {&goal, c.goal}}) {
      EXPECT_NEAR(blip->position.x, want.x, 1e-4f) << blip->icon << " heading " << c.heading;
      EXPECT_NEAR(blip->position.y, want.y, 1e-4f) << blip->icon << " heading " << c.heading;
    }
    EXPECT_FALSE(north.pinned);
    EXPECT_TRUE(goal.pinned) << "beyond the radius, held at the rim";
    EXPECT_NEAR(goal.distance, 60.0f, 1e-3f);
    EXPECT_EQ(east.kind, MarkerKind::Enemy);
    EXPECT_EQ(east.colour, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  }

  // From the player object: its own marker is not drawn, its facing turns the map.
  SceneObject& player = marked(engine, "me", centre, MarkerKind::Player);
  player.setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  const MinimapView view = buildMinimapView(map, player, 20.0f);
  ASSERT_EQ(view.blips.size(), 3u);
  EXPECT_NEAR(view.heading, 90.0f, 1e-3f);
  EXPECT_NEAR(view.blips[0].position.x, -0.5f, 1e-4f);
  EXPECT_TRUE(buildMinimapView(map, centre, 0.0f, 0.0f).blips.empty()) << "a map of no size";
}

}  // namespace
}  // namespace platform
