// The 3D world in a real window: fog and snow only where a scene asks for them, soldiers that
// move their limbs as their animators say, and culling that never drops what can be seen.

#include <cstdint>

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_effect.hpp"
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
  // Pixels in the top third (the sky, where nothing stands) far from the sky's colour.
  static int specksInTheSky(const Picture& p) {
    int n = 0;
    for (int y = 0; y < kHeight / 3; ++y)
      for (int x = 0; x < kWidth; ++x)
        n += near(p.at(x, y), kSky, 40) ? 0 : 1;
    return n;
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

TEST_F(WorldLookTest, SnowFallsOnlyWhereTheSceneAsksAndMoves) {
  frames(1);
  EXPECT_EQ(specksInTheSky(picture()), 0);
  EXPECT_EQ(session().frontEnd().lastStats().snowflakes, 0);
  // Fog alone brings no snow.
  auto& air = engine().createObject("Air").addComponent<platform::Atmosphere>();
  air.setFog(kSky, 100.0f, 400.0f);
  frames(1);
  EXPECT_EQ(specksInTheSky(picture()), 0);
  air.setSnowfall(1.0f);
  frames(1);
  const Picture first = picture();
  EXPECT_GT(specksInTheSky(first), 200);
  frames(30);
  // Half a second later the flakes have fallen on.
  EXPECT_GT(comparePictures(first, picture(), 40).pixelsOff, 0.0005);
  air.setSnowfall(0.0f);
  frames(1);
  EXPECT_EQ(specksInTheSky(picture()), 0);
  // An effect playing on the air's object is its snow: no sparks fly from it.
  air.object().setLocalPosition({0.0f, 3.0f, 6.0f});
  auto& effect = air.object().addComponent<platform::ParticleEffect>();
  effect.play();
  frames(20);
  EXPECT_EQ(specksInTheSky(picture()), 0);
}

TEST_F(WorldLookTest, AWalkingSoldierMovesItsLegsAndAStandingOneDoesNot) {
  platform::SceneObject& soldier = engine().createObject("Diver");
  soldier.setLocalPosition({0.0f, -0.9f, 3.0f});
  auto& anim = soldier.addComponent<platform::Animator>(std::vector<std::string>{"isWalk"});
  frames(1);
  const Picture standing = picture();
  // The figure is drawn: its middle is not the sky.
  EXPECT_FALSE(near(middle(standing), kSky, 20));
  frames(15);
  EXPECT_LT(comparePictures(standing, picture(), 16).pixelsOff, 0.0001);
  anim.setBool("isWalk", true);
  frames(1);
  const Picture a = picture();
  frames(10);
  EXPECT_GT(comparePictures(a, picture(), 16).pixelsOff, 0.002);
}

// Culling tests each thing's bounding sphere: a long wall whose middle is behind the camera
// still shows where it reaches into view, and things wholly behind are left out.
TEST_F(WorldLookTest, CullingKeepsWhatReachesIntoViewAndDropsWhatIsBehind) {
  box({3.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 30.0f});
  frames(1);
  EXPECT_EQ(session().frontEnd().lastStats().objectsDrawn, 1);
  int red = 0;
  const Picture p = picture();
  for (int x = kWidth / 2; x < kWidth; x += 4) {
    const std::uint8_t* c = p.at(x, kHeight / 2);
    red += c[0] > 2 * c[2] ? 1 : 0;
  }
  EXPECT_GT(red, 5);
  for (int i = 0; i < 20; ++i)
    box({static_cast<float>(i), 0.0f, -5.0f - static_cast<float>(i)}, Vec3(1.0f));
  frames(1);
  EXPECT_EQ(session().frontEnd().lastStats().objectsDrawn, 1);
}

}  // namespace
}  // namespace app::test
