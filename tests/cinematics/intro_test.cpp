// The helicopter intro of a mission: each step at its second of game time, the framings in the
// order 2, 1, 3, the heads-up display present but invisible throughout, only the chosen player's
// figures touched, a pause stretching the whole timeline, and a scene missing entries still
// reaching the jump.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cinematics/camera_position.hpp"
#include "core/nyx_game_manager.hpp"
#include "mission/enemy_spawner.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/ui/control_group.hpp"
#include "tests/cinematics/intro_fixture.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::Vec3;

// Not 0, so an index left at its default would be noticed, and different from the dive point's
// index, kMode - 1 = 1, so the two cannot be confused unseen.
constexpr int kPlayer = 2;
constexpr int kMode = 2;  // ModeNum 1

class IntroTest : public MissionTest {
 protected:
  // The player's index is set before startMission(), so that it is in place when the intro begins.
  void startIntro(int player = kPlayer) {
    prepare(introSetup());
    Nyx_GameManager::Instance().currentPlayerIndex = player;
    startMission(kMode, 1);
  }

  IntroScene& intro() { return introScene(); }
  bool camAt(Vec3 position, Vec3 angles) {
    return near(intro().cam->localPosition(), position) &&
           sameRotation(intro().cam->localRotation(), platform::quatFromEuler(angles));
  }
  bool fade(const char* parameter) { return scene().faderAnimator->getBool(parameter); }
  // Looks at the figures of kPlayer, so it suits only tests that start the intro with that player.
  bool jumped() {
    return !shown(intro().helicopter) && shown(intro().divers[kPlayer]) &&
           intro().diverAnimators[kPlayer]->getBool("jump") &&
           shown(intro().diveCameras[kPlayer]) && shown(intro().parachuteButton);
  }
  // The panel must be active and fully transparent; simply hiding the object would not pass.
  bool hudInvisibleButThere() { return shown(intro().hud) && intro().hudGroup->alpha() == 0.0f; }

  // Shared by the normal and the paused run. The names are the keys that expectAt() looks up. The
  // conditions use the fixture and no local variables, so they remain valid after this method
  // returns.
  std::vector<Watch> timeline() {
    return {
        {"set up",
         [&] {
           return !shown(intro().fence) && shown(intro().seated[kPlayer]) &&
                  !shown(scene().spawner->object()) && hudInvisibleButThere();
         }},
        {"camera moves to framing 2",
         [&] { return !near(intro().cam->localPosition(), kCamStart); }},
        {"camera at framing 2", [&] { return camAt(kIntroPos2, kIntroRot2); }},
        {"briefing starts typing", [&] { return intro().message.shownText() == "T"; }},
        {"camera at framing 1", [&] { return camAt(kIntroPos1, kIntroRot1); }},
        {"door shown", [&] { return shown(intro().door); }},
        {"camera at framing 3", [&] { return camAt(kIntroPos3, kIntroRot3); }},
        {"door slides along x", [&] { return intro().door->localPosition().x != kDoorClosed.x; }},
        {"door open along x",
         [&] { return std::abs(intro().door->localPosition().x - 0.109f) < 1e-5f; }},
        {"door slides along z", [&] { return intro().door->localPosition().z != kDoorClosed.z; }},
        {"door open along z",
         [&] { return std::abs(intro().door->localPosition().z + 2.001f) < 1e-5f; }},
        {"screen covered", [&] { return fade("FadeIN") && !fade("FadeOut"); }},
        {"jump", [&] { return jumped(); }},
        {"dive camera drawn on top",
         [&] {
           // The last camera in draw order is on top. The check for an empty list comes first
           // because back() needs an element.
           const auto cameras = platform::Camera::allInDrawOrder(engine());
           return !cameras.empty() &&
                  &cameras.back()->object() == intro().diveCameras[kPlayer].get();
         }},
        {"screen uncovered", [&] { return !fade("FadeIN") && fade("FadeOut"); }},
    };
  }
};

// Accepts half a frame either way, so being off by one whole frame fails.
void expectAt(const std::map<std::string, double>& first,
              const std::vector<std::pair<std::string, double>>& expected) {
  for (const auto& [name, at] : expected)
    EXPECT_NEAR(first.at(name), at, kFrame / 2) << name;
}

// Also checks on every frame, not just at the steps, that the heads-up display is present and
// invisible.
TEST_F(IntroTest, EveryStepComesAtItsSecond) {
  startIntro();
  bool hudAlwaysThere = true;
  const auto first = firstTimes(timeline(), 30.0, Clock::Game, [&](double) {
    hudAlwaysThere = hudAlwaysThere && hudInvisibleButThere();
  });
  // A move starting at 3 s reaches its framing at 4. The first change of position is seen one
  // frame after a move begins, hence the "+ kFrame" entries. The door opens in two halves, along x
  // from 20 to 20.5 s and along z until 21, when the screen is covered. The jump at 23 s falls in
  // the middle of the four covered seconds.
  expectAt(first, {{"set up", 0.0},
                   {"camera moves to framing 2", 3.0 + kFrame},
                   {"camera at framing 2", 4.0},
                   {"briefing starts typing", 4.0},
                   {"camera at framing 1", 12.0},
                   {"door shown", 19.0},
                   {"camera at framing 3", 20.0},
                   {"door slides along x", 20.0 + kFrame},
                   {"door open along x", 20.5},
                   {"door slides along z", 20.5 + kFrame},
                   {"door open along z", 21.0},
                   {"screen covered", 21.0},
                   {"jump", 23.0},
                   {"dive camera drawn on top", 23.0},
                   {"screen uncovered", 25.0}});
  EXPECT_TRUE(hudAlwaysThere) << "the heads-up display stays present at opacity 0";
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

// Typing begins at 4 s, so after eight seconds part of the line must be out, and by 20 s all of
// it.
TEST_F(IntroTest, TheBriefingTypesOutWhileTheCameraMovesOn) {
  startIntro();
  runUntil(12.0);
  const std::string line(kBriefingLine);
  const std::string typed = intro().message.shownText();
  // A proper prefix is wanted: more than the first letter, less than the whole line.
  EXPECT_TRUE(line.rfind(typed, 0) == 0 && typed.size() > 1 && typed.size() < line.size())
      << "still typing at framing 1: \"" << typed << "\"";
  runUntil(20.0);
  EXPECT_EQ(intro().message.shownText(), line);
}

TEST_F(IntroTest, OnlyTheChosenPlayersFiguresAreTouched) {
  startIntro();
  // One second after the jump, when all the figures the intro shows have been shown.
  runUntil(24.0);
  for (int p = 0; p < kIntroPlayers; ++p) {
    SCOPED_TRACE("player " + std::to_string(p));
    const bool chosen = p == kPlayer;
    // The seated figures go with the helicopter at the jump; their own flags tell who was seated.
    EXPECT_EQ(intro().seated[p]->activeSelf(), chosen);
    EXPECT_EQ(shown(intro().divers[p]), chosen);
    EXPECT_EQ(intro().diverAnimators[p]->getBool("jump"), chosen);
    EXPECT_EQ(shown(intro().diveCameras[p]), chosen);
  }
  // The chosen skydiver starts from the mode's dive point, turned as it is.
  const platform::SceneObject& point = *intro().divePoints[kMode - 1];
  EXPECT_TRUE(near(intro().divers[kPlayer]->position(), point.position()));
  EXPECT_TRUE(sameRotation(intro().divers[kPlayer]->rotation(), point.rotation()));
  // Compares identity, not just the pose: the intro must hold this very diver and this very dive
  // point.
  EXPECT_TRUE(intro().intro->DivePlayer == intro().divers[kPlayer].get());
  EXPECT_TRUE(intro().intro->divePointTostore == &point);
}

// The pause at 10 s lies between framing 2, reached at 4 s, and framing 1, due at 12. So the first
// keeps its time and everything after it moves by the full five seconds.
TEST_F(IntroTest, APauseStretchesTheWholeTimeline) {
  startIntro();
  constexpr double kPauseAt = 10.0;
  constexpr double kPause = 5.0;
  bool paused = false;
  bool resumed = false;
  // Measured on the unscaled clock, which goes on during the pause; on game time the shift would
  // not show.
  const auto first = firstTimes(timeline(), 30.0 + kPause, Clock::Unscaled, [&](double t) {
    // The flags make each change of scale happen once, and the margin absorbs rounding in t.
    if (!paused && t >= kPauseAt - 1e-9) {
      paused = true;
      engine().time().setScale(0.0f);
    }
    if (!resumed && t >= kPauseAt + kPause - 1e-9) {
      resumed = true;
      engine().time().setScale(1.0f);
    }
  });
  expectAt(first, {{"camera at framing 2", 4.0},
                   {"camera at framing 1", 12.0 + kPause},
                   {"door shown", 19.0 + kPause},
                   {"door open along z", 21.0 + kPause},
                   {"screen covered", 21.0 + kPause},
                   {"jump", 23.0 + kPause},
                   {"screen uncovered", 25.0 + kPause}});
}

TEST_F(IntroTest, SwitchCameraTakesOnlyTheThreeFramings) {
  startIntro();
  runUntil(1.0);
  // At 1 s the intro's own first move, due at 3, has not begun, so any new tween would come from
  // the calls below.
  const std::size_t tweens = engine().tweens().activeCount();
  // The nearest values on either side of the valid 1 to 3, and a negative one.
  for (const int pos : {0, 4, -1}) {
    SCOPED_TRACE(pos);
    intro().intro->SwitchCamera(pos);
    EXPECT_EQ(engine().tweens().activeCount(), tweens);
  }
  // Half a second later the camera must still be at its start and the door hidden, so the refused
  // calls had no delayed effect either.
  runUntil(1.5);
  EXPECT_TRUE(near(intro().cam->localPosition(), kCamStart));
  EXPECT_FALSE(shown(intro().door));
  // The operation nothing in the game calls goes to framing 2, as the intro's first move does.
  intro().intro->DelayFunctionCall();
  // The move takes one second from 1.5 s. It is over before the intro's own move starts at 3 s, so
  // only the call above can have caused it.
  runUntil(2.5);
  EXPECT_TRUE(camAt(kIntroPos2, kIntroRot2));
}

// Index 7 lies beyond the three entries of every player list. Each missing figure is reported by
// field name, and the steps that need no figure still take place.
TEST_F(IntroTest, APlayerWithoutFiguresIsALineAndTheIntroStillReachesTheJump) {
  startIntro(7);
  runUntil(24.0);
  // At least one line per field; how often the intro asks for the same entry is left open.
  for (const char* field : {"PlayerInHeli", "PlayersToDive", "DivePlayerCameras"})
    EXPECT_GE(countLines("CameraPosition." + std::string(field) + " has no entry for player 7"), 1u)
        << field;
  EXPECT_FALSE(shown(intro().helicopter));
  EXPECT_TRUE(shown(intro().parachuteButton));
  // No other player's diver may be shown in place of the missing one.
  for (int p = 0; p < kIntroPlayers; ++p)
    EXPECT_FALSE(shown(intro().divers[p]));
}

}  // namespace
}  // namespace game::test
