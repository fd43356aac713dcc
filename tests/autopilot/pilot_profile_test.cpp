// The fight pilot's profiles as the look input it writes shows them: a soldier 20 m away, 40° to
// the right, comes out from behind a wall, and the pilot turns on it. The perfect pilot turns at
// the glance that sees it, 25° a frame, and settles exactly on its mark; the human one waits its
// reaction time, turns at most 300° a second and settles with an aim error around the chest.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "app/autopilot/fight_pilot.hpp"
#include "app/autopilot/pilot_profile.hpp"
#include "app/command_line.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "tests/support/fresh_engine.hpp"

namespace app {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

constexpr double kFrame = 1.0 / 60.0;
const Vec3 kSoldierFeet{12.86f, 0.0f, 15.32f};  // 20 m away, 40° right of straight ahead
constexpr float kChest = 1.2f;
constexpr float kHeadMark = 1.8f - 0.15f - 0.05f;

// What the pilot wrote: the frame of each look delta after the soldier showed, and the view
// those deltas turned the player to.
struct Turn {
  std::vector<std::pair<double, Vec2>> looks;  // seconds after the reveal, degrees
  std::vector<Vec2> views;                     // the view (yaw, pitch) after each frame
};

float yawTo(Vec3 d) {
  return glm::degrees(std::atan2(d.x, d.z));
}
float pitchTo(Vec3 d) {
  return glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
}

Turn watch(const PilotProfile& profile, Vec3& eye) {
  platform::test::FreshEngine fresh;
  platform::Engine& engine = fresh.engine;
  SceneObject& floor = engine.createObject("Floor");
  floor.setPosition(Vec3(0.0f, -0.5f, 0.0f));
  floor.addComponent<platform::BoxCollider>(Vec3(80.0f, 1.0f, 80.0f));
  // The wall hides the soldier until it goes. Nothing walks here (no agent, so no navigation
  // mesh): the pilot only looks.
  SceneObject& wall = engine.createObject("Wall");
  wall.setPosition(Vec3(7.7f, 1.5f, 9.2f));
  wall.addComponent<platform::BoxCollider>(Vec3(3.0f, 3.0f, 3.0f));

  SceneObject& player = engine.createObject("Player");
  player.setTag("Player");
  player.setPosition(Vec3(0.0f, 0.9f, 0.0f));
  player.addComponent<platform::CharacterMover>(0.4f, 1.8f);
  player.addComponent<platform::PlayerHealth>();
  auto& body = player.addComponent<platform::PlayerBody>();
  SceneObject& view = player.createChild("View");
  view.setLocalPosition(Vec3(0.0f, 0.7f, 0.0f));
  body.view = view;

  // A soldier that never fires, with a trunk and a head as the battlefield's have.
  SceneObject& soldier = engine.createObject("Soldier");
  soldier.setPosition(kSoldierFeet);
  soldier.addComponent<platform::CapsuleCollider>(0.35f, 1.5f).setCenter(Vec3(0.0f, 0.75f, 0.0f));
  SceneObject& head = soldier.createChild("Head");
  head.setLocalPosition(Vec3(0.0f, 1.65f, 0.0f));
  head.addComponent<platform::SphereCollider>(0.15f);
  head.addComponent<platform::HitBox>().zone = platform::HitZone::Head;
  SceneObject& corpse = soldier.createChild("Body");
  auto& enemy = soldier.addComponent<platform::Enemy>();
  enemy.kind.accuracy = 0.0f;
  enemy.body = corpse;

  auto& input = engine.system<platform::Input>();
  FightPilot pilot(engine, profile);
  pilot.begin();
  const auto frame = [&] {
    pilot.steer();
    engine.runFrame();
  };
  for (int f = 0; f < 60; ++f)
    frame();
  input.setRecording(true);
  (void)input.takeRecorded();
  wall.destroy();
  const double shown = engine.time().time();
  Turn turn;
  while (engine.time().time() - shown < 4.0) {
    const double at = engine.time().time() - shown;
    frame();
    for (const platform::TimedInputEvent& e : input.takeRecorded()) {
      if (e.event.kind == platform::InputEvent::Kind::Look)
        turn.looks.emplace_back(at, e.event.value);
    }
    turn.views.emplace_back(body.yaw(), body.pitch());
  }
  eye = view.position();
  return turn;
}

// The view's distance from a mark, in degrees of yaw and pitch.
Vec2 off(Vec2 view, Vec3 eye, Vec3 mark) {
  const float dyaw = std::remainder(view.x - yawTo(mark - eye), 360.0f);
  return Vec2(dyaw, view.y - pitchTo(mark - eye));
}

TEST(PilotProfile, TheHumanReactsLateTurnsSlowlyAndAimsWithAnError) {
  const PilotProfile perfect = *pilotProfile("perfect");
  const PilotProfile human = *pilotProfile("human");
  struct Case {
    const PilotProfile& profile;
    double firstLookFrom, firstLookTo;  // seconds after the soldier shows
    float mostPerFrame;                 // degrees
    float markHeight;
  };
  // Sight glances come ten times a second; the human's reaction runs from the glance that sees.
  const std::vector<Case> cases = {
      {perfect, 0.0, 0.1 + 2 * kFrame, 25.0f, kHeadMark},
      {human, 0.25, 0.35 + 2 * kFrame, 300.0f * static_cast<float>(kFrame), kChest},
  };
  std::vector<float> settledError;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile.name));
    Vec3 eye{0.0f};
    const Turn turn = watch(c.profile, eye);
    ASSERT_FALSE(turn.looks.empty()) << "it turned on the soldier";
    EXPECT_GE(turn.looks.front().first, c.firstLookFrom);
    EXPECT_LE(turn.looks.front().first, c.firstLookTo);
    float most = 0.0f;
    for (const auto& [at, look] : turn.looks)
      most = std::max(most, std::hypot(look.x, look.y));
    EXPECT_LE(most, c.mostPerFrame + 1e-3f);
    EXPECT_GE(most, c.mostPerFrame * 0.9f) << "the turn starts at full speed";

    // From 1.5 s on the view has settled: on the mark itself, or around it.
    const Vec3 mark = kSoldierFeet + Vec3(0.0f, c.markHeight, 0.0f);
    double squares = 0.0;
    int n = 0;
    for (std::size_t f = 90; f < turn.views.size(); ++f, ++n) {
      const Vec2 o = off(turn.views[f], eye, mark);
      squares += o.x * o.x + o.y * o.y;
    }
    settledError.push_back(static_cast<float>(std::sqrt(squares / n)));
  }
  EXPECT_LT(settledError[0], 0.05f) << "the perfect pilot sits on the head";
  // Two axes of 1.2° each: about 1.7° from the chest in all, give or take the wander.
  EXPECT_GT(settledError[1], 0.5f) << "the human's aim has an error";
  EXPECT_LT(settledError[1], 4.0f) << "but stays near the chest";
}

TEST(PilotProfile, TheOptionNamesAProfileAndRefusesAnyOtherWithTheNames) {
  struct Case {
    std::vector<const char*> args;
    int exit;
    std::string pilot;   // chosen, when the line is good
    std::string reason;  // on stderr, when it is not
  };
  const std::vector<Case> cases = {
      {{"--autopilot"}, kExitOk, "perfect", ""},
      {{"--autopilot", "--pilot", "human"}, kExitOk, "human", ""},
      {{"--autopilot", "--pilot", "perfect"}, kExitOk, "perfect", ""},
      {{"--autopilot", "--pilot", "Human"},
       kExitUsage,
       "",
       "--pilot: 'Human' is not one of perfect, human"},
      {{"--autopilot", "--pilot", ""}, kExitUsage, "", "--pilot: '' is not one of perfect, human"},
      {{"--headless", "--pilot", "human"}, kExitUsage, "", "--pilot requires --autopilot"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"paradrop", "--headless"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed =
        parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    SCOPED_TRACE(err.str());
    EXPECT_EQ(parsed.exitCode, c.exit);
    if (c.exit == kExitOk) {
      ASSERT_TRUE(parsed.command);
      EXPECT_EQ(parsed.command->pilot.pilot, c.pilot);
      EXPECT_TRUE(pilotProfile(parsed.command->pilot.pilot));
    } else {
      EXPECT_NE(err.str().find(c.reason), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace app
