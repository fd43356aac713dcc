// The 3D world in a real window, where only pixels tell: fog hides the far and spares the near,
// and two terrains in one frame draw each its own ground. What is drawn, culled and posed is the
// scene view's, checked without a window in tests/app/render.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/terrain.hpp"
#include "tests/app/desktop/window_fixture.hpp"

namespace app::test {
namespace {

using platform::Color;
using platform::Vec3;

constexpr Color kSky{0.20f, 0.30f, 0.55f, 1.0f};
constexpr Color kFog{0.70f, 0.20f, 0.70f, 1.0f};

// A camera at the origin looking down +z under a sky of kSky, a sun, and red boxes to look at.
class WorldLookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped())
      return;
    platform::SceneObject& eye = engine().createObject("Main Camera");
    eye.setTag(std::string(platform::Camera::kMainCameraTag));
    eye.addComponent<platform::Camera>().setClearColor(kSky);
    platform::SceneObject& sun = engine().createObject("Sun");
    sun.setLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.addComponent<platform::Light>(platform::LightKind::Directional);
  }

  platform::SceneObject& box(Vec3 at, Vec3 size, Color colour = {0.8f, 0.1f, 0.1f, 1.0f}) {
    platform::SceneObject& o = engine().createObject("Box");
    o.setLocalPosition(at);
    o.setLocalScale(size);
    o.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box,
                                           std::make_shared<platform::Material>("Red", colour));
    return o;
  }

  // The pixel at the centre of the window where a point straight ahead lands.
  static const std::uint8_t* middle(const Picture& p) { return p.at(kWidth / 2, kHeight / 2); }
  static bool near(const std::uint8_t* c, Color want, int tolerance = 12) {
    auto close = [tolerance](std::uint8_t v, float w) {
      return std::abs(static_cast<int>(v) - static_cast<int>(w * 255.0f + 0.5f)) <= tolerance;
    };
    return close(c[0], want.r) && close(c[1], want.g) && close(c[2], want.b);
  }
};

TEST_F(WorldLookTest, FogHidesTheFarAndSparesTheNear) {
  platform::SceneObject& far = box({0.0f, 0.0f, 80.0f}, Vec3(10.0f));
  frames(1);
  EXPECT_FALSE(near(middle(picture()), kFog));
  auto& air = engine().createObject("Air").addComponent<platform::Atmosphere>();
  air.setFog(kFog, 5.0f, 40.0f);
  frames(1);
  // Past the fog's end, the box is the fog's colour, and so is the sky.
  EXPECT_TRUE(near(middle(picture()), kFog));
  EXPECT_TRUE(near(picture().at(10, 10), kFog));
  engine().destroy(far);
  box({0.0f, 0.0f, 4.0f}, Vec3(1.0f));
  frames(1);
  // Before the fog's start, red stays red.
  const Picture nearBox = picture();
  const std::uint8_t* c = middle(nearBox);
  EXPECT_GT(c[0], 2 * c[2]);
}

// Two terrains in one frame, each drawn with its own ground in its own colours; when one goes,
// the other stays as it was.
TEST_F(WorldLookTest, TwoTerrainsInOneFrameDrawEachItsOwnGround) {
  engine().find("Main Camera")->setLocalEulerAngles({35.0f, 0.0f, 0.0f});
  platform::Heightfield flat;
  flat.columns = flat.rows = 6;
  flat.spacing = 8.0f;
  flat.heights.assign(36, 0.0f);
  const Color left{0.9f, 0.1f, 0.1f, 1.0f};
  const Color right{0.1f, 0.1f, 0.9f, 1.0f};
  std::vector<platform::SceneObject*> grounds;
  for (const auto& [x, colour] : {std::pair{-40.0f, left}, std::pair{0.0f, right}}) {
    platform::SceneObject& ground = engine().createObject("Ground");
    ground.setLocalPosition({x, -2.0f, 0.0f});
    auto& terrain = ground.addComponent<platform::Terrain>();
    terrain.setHeightfield(flat);
    terrain.setColors(colour, colour);
    terrain.setDrawTreesAndFoliage(false);
    grounds.push_back(&ground);
  }
  frames(2);
  EXPECT_EQ(session().frontEnd().lastStats().objectsDrawn, 2);
  const auto redder = [](const std::uint8_t* c) { return c[0] > 2 * c[2]; };
  const auto bluer = [](const std::uint8_t* c) { return c[2] > 2 * c[0]; };
  const Picture both = picture();
  EXPECT_TRUE(redder(both.at(kWidth / 4, kHeight * 3 / 4)));
  EXPECT_TRUE(bluer(both.at(kWidth * 3 / 4, kHeight * 3 / 4)));

  engine().destroy(*grounds[0]);
  frames(2);  // the frame it was destroyed in still drew it
  EXPECT_EQ(session().frontEnd().lastStats().objectsDrawn, 1);
  const Picture one = picture();
  // Where the left ground was, the sky's horizon shows: neither ground's colour.
  EXPECT_FALSE(redder(one.at(kWidth / 4, kHeight * 3 / 4))) << "the left ground is gone";
  EXPECT_FALSE(bluer(one.at(kWidth / 4, kHeight * 3 / 4)));
  EXPECT_TRUE(bluer(one.at(kWidth * 3 / 4, kHeight * 3 / 4)));
}

}  // namespace
}  // namespace app::test
