/*
 * Checks which camera the engine treats as the main one, the order cameras are drawn in, and which
 * projection values a camera will hold. The lookup tests describe cameras as plain setups, build
 * them in a fresh engine, and compare what the static lookups return with the cameras they made.
 * The projection tests push ordinary and unusable numbers through the setters and read back what
 * was kept. The last two tests cover what can change the field of view a camera reports: a shared
 * player setting and a zoom.
 */
#include "platform/graphics/camera.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

// The defaults describe a camera that can draw: untagged, on an active object, enabled, at depth
// 0. Cases name only what differs, and designated initializers must follow this declaration order,
// so moving a field breaks them.
struct CameraSetup {
  bool tagged = false;
  bool objectActive = true;
  bool enabled = true;
  float depth = 0.0f;
};

// A fresh engine with cameras on objects "Cam0", "Cam1", ... in the order given.
struct CameraScene {
  explicit CameraScene(const std::vector<CameraSetup>& setups) {
    for (std::size_t i = 0; i < setups.size(); ++i) {
      SceneObject& o = fixture.engine.createObject("Cam" + std::to_string(i));
      if (setups[i].tagged)
        o.setTag(std::string(Camera::kMainCameraTag));
      auto& cam = o.addComponent<Camera>();
      cam.setDepth(setups[i].depth);
      cam.setEnabled(setups[i].enabled);
      // Applied last, so the camera is added and configured while its object is still active.
      o.setActive(setups[i].objectActive);
      cameras.push_back(&cam);
    }
  }
  test::FreshEngine fixture;
  // Entry i is the camera on object "Cam<i>". These pointers own nothing: they are good only while
  // the engine above lives, and an entry must not be used once its object was destroyed and the
  // frame has run.
  std::vector<Camera*> cameras;
};

// Turns cameras into object names, so a failed order check prints names rather than addresses.
std::vector<std::string> namesOf(const std::vector<Camera*>& cameras) {
  std::vector<std::string> out;
  for (const Camera* c : cameras)
    out.push_back(c->object().name());
  return out;
}

TEST(CameraLookup, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  struct Case {
    const char* what;
    std::vector<CameraSetup> cameras;
    int expected;  // index into cameras, -1 for none
  };
  const CameraSetup untagged{};
  const CameraSetup tagged{.tagged = true};
  const std::vector<Case> cases = {
      {"no camera at all", {}, -1},
      {"one untagged camera", {untagged}, 0},
      {"tagged wins over an earlier untagged", {untagged, tagged}, 1},
      {"earliest of two tagged", {tagged, tagged}, 0},
      {"tagged but disabled", {{.tagged = true, .enabled = false}, untagged}, 1},
      {"tagged on an inactive object", {{.tagged = true, .objectActive = false}, untagged}, 1},
      {"disabled untagged is skipped", {{.enabled = false}, untagged}, 1},
      {"only cameras that cannot draw",
       {{.tagged = true, .objectActive = false}, {.enabled = false}},
       -1},
  };
  for (const auto& c : cases) {
    // Each case gets its own engine, so cameras of an earlier case cannot be found by this one.
    CameraScene scene(c.cameras);
    Camera* expected =
        c.expected < 0 ? nullptr : scene.cameras[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(Camera::main(scene.fixture.engine), expected) << c.what;
  }
}

TEST(CameraLookup, MainFollowsTheTagAsObjectsChange) {
  CameraScene scene({{}, {.tagged = true}});
  Engine& engine = scene.fixture.engine;
  EXPECT_EQ(Camera::main(engine), scene.cameras[1]);
  // The cutscene switches its camera off: the game falls back to the other one.
  scene.cameras[1]->object().setActive(false);
  EXPECT_EQ(Camera::main(engine), scene.cameras[0]);
  // Switching the object back on is enough to win again: the tag was kept, and the earlier
  // fallback does not stick.
  scene.cameras[1]->object().setActive(true);
  EXPECT_EQ(Camera::main(engine), scene.cameras[1]);
  // A destroyed camera is gone once its frame ends.
  scene.cameras[1]->object().destroy();
  engine.runFrame();
  EXPECT_EQ(Camera::main(engine), scene.cameras[0]);
}

TEST(CameraLookup, DrawOrderIsByDepthThenCreation) {
  CameraScene scene({{.depth = 2.0f},
                     {.depth = -1.0f},
                     {.depth = 0.0f},
                     {.depth = -1.0f},
                     {.enabled = false, .depth = -5.0f}});
  // Cam1 and Cam3 tie at -1 and keep creation order, then come Cam2 at 0 and Cam0 at 2. Cam4 has
  // the lowest depth of all but is disabled, so it is left out.
  EXPECT_EQ(namesOf(Camera::allInDrawOrder(scene.fixture.engine)),
            (std::vector<std::string>{"Cam1", "Cam3", "Cam2", "Cam0"}));
}

TEST(CameraProjection, ValuesStayUsableWhateverArrives) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float fov, nearClip, farClip;  // applied in this order: fov, near, far
    float expectedFov, expectedNear, expectedFar;
  };
  // The order of the setters matters for the far plane case: near 5 is accepted while far is still
  // 1000, then far 2 is raised to 5.01, just past near. The last row expects the values of an
  // untouched camera, 60, 0.3 and 1000.
  const std::vector<Case> cases = {
      {"ordinary values", 45.0f, 0.1f, 500.0f, 45.0f, 0.1f, 500.0f},
      {"field of view too narrow", 0.0f, 0.3f, 1000.0f, 1.0f, 0.3f, 1000.0f},
      {"field of view too wide", 270.0f, 0.3f, 1000.0f, 179.0f, 0.3f, 1000.0f},
      {"near plane at the eye", 60.0f, 0.0f, 1000.0f, 60.0f, 0.01f, 1000.0f},
      {"negative near plane", 60.0f, -4.0f, 1000.0f, 60.0f, 0.01f, 1000.0f},
      {"far plane before the near one", 60.0f, 5.0f, 2.0f, 60.0f, 5.0f, 5.01f},
      {"not a number is ignored", kNaN, kNaN, kNaN, 60.0f, 0.3f, 1000.0f},
  };
  for (const auto& c : cases) {
    CameraScene scene({CameraSetup{}});
    Camera& cam = *scene.cameras[0];
    cam.setFieldOfView(c.fov);
    cam.setNearClip(c.nearClip);
    cam.setFarClip(c.farClip);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), c.expectedFov) << c.what;
    EXPECT_FLOAT_EQ(cam.nearClip(), c.expectedNear) << c.what;
    EXPECT_FLOAT_EQ(cam.farClip(), c.expectedFar) << c.what;
  }
}

TEST(CameraProjection, NearPlanePastTheFarOnePushesItOut) {
  CameraScene scene({CameraSetup{}});
  Camera& cam = *scene.cameras[0];
  cam.setNearClip(2000.0f);  // beyond the default far plane
  EXPECT_FLOAT_EQ(cam.nearClip(), 2000.0f);
  // Only the order of the planes is checked here, not the size of the gap.
  EXPECT_GT(cam.farClip(), cam.nearClip());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(CameraFieldOfViewTest, AFollowingCameraShowsThePlayersChoiceAndKeepsItsOwn) {
  test::FreshEngine fresh;
  auto& player = fresh.engine.createObject("Player").addComponent<Camera>();
  auto& framed = fresh.engine.createObject("Framed").addComponent<Camera>();
  player.setFieldOfView(50.0f);
  framed.setFieldOfView(35.0f);
  player.setFollowsPlayerFieldOfView(true);
  GraphicsSettings& settings = fresh.engine.system<GraphicsSettings>();
  EXPECT_FLOAT_EQ(player.fieldOfView(), GraphicsSettings::kDefaultPlayerFieldOfView);
  settings.setPlayerFieldOfView(85.0f);
  EXPECT_FLOAT_EQ(player.fieldOfView(), 85.0f);
  // The shared setting reaches only cameras that follow it.
  EXPECT_FLOAT_EQ(framed.fieldOfView(), 35.0f);
  settings.setPlayerFieldOfView(std::numeric_limits<float>::quiet_NaN());
  settings.setPlayerFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(player.fieldOfView(), Camera::kMaxFieldOfView);
  // The camera's own 50 was stored before following began and comes back unchanged, so following
  // overrides the value without overwriting it.
  player.setFollowsPlayerFieldOfView(false);
  EXPECT_FLOAT_EQ(player.fieldOfView(), 50.0f);
}

// The reported field of view already includes the zoom. At 60 degrees and zoom 2, the tangent of
// 30 degrees, about 0.577, halves to 0.289, which gives a view of about 32.2 degrees and not 30.
TEST(CameraFieldOfViewTest, AZoomMagnifiesTheViewAndOnlyUsableZoomsAreTaken) {
  test::FreshEngine fresh;
  auto& camera = fresh.engine.createObject("Eye").addComponent<Camera>();
  camera.setFieldOfView(60.0f);
  camera.setZoom(2.0f);
  // Twice as large: the tangent of half the view is halved.
  EXPECT_NEAR(std::tan(glm::radians(camera.fieldOfView()) / 2.0f),
              std::tan(glm::radians(60.0f) / 2.0f) / 2.0f, 1e-5f);
  // A refused zoom leaves the previous one in force, so each read still gives 2. Even 0.5, a
  // finite positive number that would widen the view, is refused, while 1 is accepted below.
  for (const float bad : {0.5f, 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
    camera.setZoom(bad);
    EXPECT_FLOAT_EQ(camera.zoom(), 2.0f) << bad;
  }
  camera.setZoom(1.0f);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
}

}  // namespace
}  // namespace platform
