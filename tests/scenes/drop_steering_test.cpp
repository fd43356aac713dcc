// The drop as a player flies it, through the driver: a drop nobody steers lands on the mission's
// start point; under the canopy the stick moves the landing point the way it is pushed (relative
// to the way the skydiver faces) and never out of the battlefield's reach; the player then stands
// where the body came down; opening later makes the drop shorter; the canopy shows above the
// body as it opens, and then the camera looks down at the ground with the spot below marked; the
// height over the ground reads on screen all the way down.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "mission/parachut_system.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "scenes/gameplay/drop_control.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "tests/scenes/into_mission.hpp"

namespace scenes::test {
namespace {

using platform::FindMode;
using platform::Vec2;
using platform::Vec3;

constexpr double kJump = 23.0;        // seconds into the mission
constexpr double kFadeLifted = 25.5;  // the parachute button can be seen and pressed
constexpr float kReach = kFlatRadius - 1.5f;

struct Drop {
  Vec3 start{0.0f};     // where the player stood before the drop
  float facing = 0.0f;  // the skydiver's yaw as it left
  Vec3 landed{0.0f};    // where the player stands once handed over
  double jumpToGround = 0.0;
};

// How a drop is flown: when the canopy is opened (never: it opens itself low down), and the
// stick held from then for `steerFor` seconds (forever: to the ground).
struct Flight {
  const char* what;
  double openAt;
  Vec2 stick;
  double steerFor;
  bool faceTheMiddle = true;
};

constexpr double kNever = 1e9;

Drop fly(const Flight& f) {
  GameSession game;
  Drop d;
  intoMission(game, 2);
  platform::Engine& engine = game.fresh.engine;
  // Times of the flight are the mission's, from its first frame.
  const double missionStart = engine.time().time();
  game.step(0.1);
  d.start = engine.find("Player", FindMode::IncludeInactive)->position();
  game.step(kJump - 0.1);
  while (!game.interactable("BtnOpenParachute") &&
         engine.time().time() - missionStart < kJump + 5.0)
    game.step(0.1);
  const auto* chute = engine.findComponent<game::Parachut_system>();
  EXPECT_NE(chute, nullptr) << f.what << ": no skydiver";
  if (chute == nullptr)
    return d;
  game.step(1.0 / 60.0);  // the skydiver's first frame: it takes the player's place and facing
  const double left = engine.time().time();
  bool opened = false;
  bool steering = false;
  double steerUntil = 0.0;
  for (int s = 0; s < 900 && !chute->landed(); ++s) {
    const double now = engine.time().time();
    if (!opened && now - missionStart >= f.openAt && game.interactable("BtnOpenParachute")) {
      // Turned to face the middle of the battlefield (as a look would turn it), so the stick has
      // room every way but back.
      if (f.faceTheMiddle) {
        const Vec3 at = chute->object().position();
        chute->object().setEulerAngles(Vec3(0.0f, glm::degrees(std::atan2(-at.x, -at.z)), 0.0f));
      }
      d.facing = chute->object().eulerAngles().y;
      game.press("BtnOpenParachute");
      opened = true;
      steering = true;
      steerUntil = now + f.steerFor;
      game.ask({{"cmd", "input"}, {"move", {f.stick.x, f.stick.y}}});
    }
    if (steering && now >= steerUntil) {
      steering = false;
      game.ask({{"cmd", "input"}, {"move", {0.0, 0.0}}});
    }
    game.step(0.1);
  }
  d.jumpToGround = engine.time().time() - left;
  game.ask({{"cmd", "input"}, {"move", {0.0, 0.0}}});
  for (int s = 0; s < 30 && !game.interactable("BtnReload"); ++s)
    game.step(0.1);
  d.landed = engine.find("Player")->position();
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{}) << f.what;
  return d;
}

Vec2 across(Vec3 v) {
  return {v.x, v.z};
}

TEST(DropSteering, TheStickMovesTheLandingPointWithinTheBattlefield) {
  struct Case {
    Flight flight;
    Vec2 way;     // the way it should have gone, relative to the skydiver's facing (x right)
    float least;  // metres at least from the start point (0: on it)
    float most;
  };
  const Case cases[] = {
      {{"nobody steers", kNever, {0.0f, 0.0f}, 0.0}, {0.0f, 0.0f}, 0.0f, 0.1f},
      {{"forward for three seconds", kFadeLifted, {0.0f, 1.0f}, 3.0}, {0.0f, 1.0f}, 8.0f, 22.0f},
      {{"right for three seconds", kFadeLifted, {1.0f, 0.0f}, 3.0}, {1.0f, 0.0f}, 8.0f, 22.0f},
      {{"left for three seconds", kFadeLifted, {-1.0f, 0.0f}, 3.0}, {-1.0f, 0.0f}, 8.0f, 22.0f},
      {{"back and right all the way", kFadeLifted, {0.7f, -0.7f}, kNever},
       {0.7071f, -0.7071f},
       1.0f,
       2.0f * kReach},
      {{"forward all the way", kFadeLifted, {0.0f, 1.0f}, kNever}, {0.0f, 1.0f}, 8.0f, 2 * kReach},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flight.what);
    const Drop d = fly(c.flight);
    const Vec2 moved = across(d.landed) - across(d.start);
    const float distance = glm::length(moved);
    EXPECT_GE(distance, c.least);
    EXPECT_LE(distance, c.most);
    // A steer that ends on the rim of the reach slides along it: only the short ones keep their
    // way to the end.
    if (c.least > 0.0f && c.flight.steerFor != kNever) {
      // Into the world's axes: forward along the facing, right across it.
      const float yaw = glm::radians(d.facing);
      const Vec2 forward{std::sin(yaw), std::cos(yaw)};
      const Vec2 right{std::cos(yaw), -std::sin(yaw)};
      const Vec2 wanted = glm::normalize(right * c.way.x + forward * c.way.y);
      EXPECT_GT(glm::dot(moved / distance, wanted), 0.9f) << "the way the stick was pushed";
    }
    EXPECT_LE(glm::length(across(d.landed)), kReach + 0.05f) << "inside the battlefield";
    EXPECT_NEAR(d.landed.y, d.start.y, 0.1f) << "standing on the ground";
    if (c.flight.steerFor == kNever) {
      EXPECT_GT(glm::length(across(d.landed)), kReach - 1.0f)
          << "a long steer takes it to the edge of the reach and no further";
    }
  }
}

TEST(DropSteering, OpeningLaterMakesTheDropShorter) {
  const Drop early = fly({"opened as soon as it can be", kFadeLifted, {0.0f, 0.0f}, 0.0});
  const Drop later = fly({"opened half way down", kJump + 4.0, {0.0f, 0.0f}, 0.0});
  const Drop never = fly({"left to open itself", kNever, {0.0f, 0.0f}, 0.0});
  EXPECT_GT(early.jumpToGround, later.jumpToGround + 8.0);
  EXPECT_GT(later.jumpToGround, never.jumpToGround + 2.0);
  EXPECT_LT(never.jumpToGround, 16.0) << "the fastest drop is short";
  EXPECT_GT(early.jumpToGround, 20.0) << "the longest floats to steer";
}

// Whether `target` lies within `degrees` of where the camera object looks.
bool inView(const platform::SceneObject& camera, Vec3 target, float degrees) {
  const Vec3 to = glm::normalize(target - camera.position());
  return glm::dot(to, camera.forward()) > std::cos(glm::radians(degrees));
}

TEST(DropSteering, TheCanopyShowsAboveTheBodyThenTheCameraLooksDownAtTheGround) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoMission(game, 2));
  platform::Engine& engine = game.fresh.engine;
  game.step(kFadeLifted);
  ASSERT_TRUE(game.interactable("BtnOpenParachute"));
  const std::string high = game.text("DropAltitude");
  EXPECT_EQ(high.rfind("ALTITUDE ", 0), 0u) << high;
  game.press("BtnOpenParachute");
  game.step(1.5);
  platform::SceneObject* diver = engine.find("Diver0");
  platform::SceneObject* camera = engine.find("DiveCamera0");
  platform::SceneObject* canopy = engine.find("Canopy");
  ASSERT_TRUE(diver && camera && canopy);
  const Vec3 cloth = canopy->findChild("Cell3")->position();
  EXPECT_GT(cloth.y, diver->position().y + 4.0f) << "the canopy is over the body";
  EXPECT_TRUE(inView(*camera, cloth, 25.0f)) << "and in the picture";
  EXPECT_TRUE(inView(*camera, diver->position() + Vec3(0.0f, 0.9f, 0.0f), 25.0f));

  game.step(3.0);
  platform::SceneObject* mark = engine.find("LandingMark");
  ASSERT_NE(mark, nullptr) << "the spot below is marked";
  EXPECT_NEAR(mark->position().x, diver->position().x, 0.01f);
  EXPECT_NEAR(mark->position().z, diver->position().z, 0.01f);
  EXPECT_LT(camera->forward().y, -0.7f) << "steering, the camera looks down";
  EXPECT_TRUE(inView(*camera, mark->position(), 30.0f)) << "at the spot it is heading for";
  const std::string lower = game.text("DropAltitude");
  // A look turns the skydiver, and the camera with it.
  const float yaw = diver->eulerAngles().y;
  game.ask({{"cmd", "input"}, {"look", {20.0, 0.0}}});
  game.step(1.0 / 60.0);
  const float turned = platform::wrapDegrees(diver->eulerAngles().y - yaw);
  EXPECT_NEAR(turned, 20.0f * engine.system<platform::Input>().aimSensitivity(), 0.01f);
  EXPECT_LT(std::stoi(lower.substr(9)), std::stoi(high.substr(9))) << lower;

  ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  EXPECT_EQ(engine.find("LandingMark"), nullptr) << "down: the mark goes";
  EXPECT_EQ(engine.find("DropAltitude"), nullptr) << "and so does the height";
}

// The reach's rule on its own: a point outside is brought back onto the rim on its way.
TEST(DropSteering, AnythingBeyondTheReachIsPulledBackOntoItsRim) {
  const Vec2 centre{2.0f, -1.0f};
  EXPECT_EQ(withinReach({5.0f, 3.0f}, centre, 10.0f), Vec2(5.0f, 3.0f));
  const Vec2 pulled = withinReach({32.0f, 39.0f}, centre, 10.0f);
  EXPECT_NEAR(glm::length(pulled - centre), 10.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(pulled - centre), glm::normalize(Vec2(30.0f, 40.0f))), 1.0f,
              1e-5f);
  EXPECT_EQ(withinReach(centre, centre, 0.0f), centre) << "the centre itself stays";
}

}  // namespace
}  // namespace scenes::test
