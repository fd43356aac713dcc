// The story cutscene: its own timeline calls the framings, the lines type after the camera has
// turned, and from the third framing on every step comes at its second; the agents walk, meet and
// shake hands; the hand-over comes under the second fade and the tutorial follows.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "cinematics/auto_type2.hpp"
#include "cinematics/cutscene_camera_switch.hpp"
#include "cinematics/cutscene_timeline.hpp"
#include "cinematics/level1_cutscene_meet_point.hpp"
#include "cinematics/look_at.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/cinematics/cutscene_fixture.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;
using platform::Vec3;

// Second at which the timeline calls SwitchCamera(3), 28.0. Later steps are written as offsets
// from it, so the hand-over at kThird + 16.0 comes 44 s into the scene.
constexpr double kThird = kFramingTimes[2];

class CutsceneTest : public MissionTest {
 protected:
  // The scene has to be registered before load() asks for it by its name. Times in the tests count
  // from this start until a test calls mark().
  void play() {
    prepare();
    registerCutsceneScene(engine());
    load(kCutsceneScene);
  }
  CutsceneScene& cut() { return cutsceneScene(); }
  CutsceneCameraSwitch& director() { return *cut().director; }
  // Compares the camera's pose relative to its rig. The wanted angles are turned into a quaternion
  // first, so different angles that describe one rotation still match.
  bool camAt(Vec3 position, Vec3 angles) {
    return near(cut().cam->localPosition(), position) &&
           sameRotation(cut().cam->localRotation(), platform::quatFromEuler(angles));
  }
  bool fade(const char* parameter) { return cut().faderAnimator->getBool(parameter); }
  // Needs "FadeIN" set and "FadeOut" clear, so a fade that has begun to uncover no longer counts.
  bool covered() { return fade("FadeIN") && !fade("FadeOut"); }
  // True from a line's first letter to its last: for "Move", both "M" and "Move" pass.
  // rfind(shown, 0) can match only at position 0, which makes it a prefix test. An empty text is a
  // prefix of every line and is therefore ruled out separately.
  bool typing(std::string_view line) {
    const std::string shown = cut().message.shownText();
    return cut().message.shown() && cut().message.typewriter->message == line && !shown.empty() &&
           std::string(line).rfind(shown, 0) == 0;
  }
  bool walking(std::size_t agent) { return cut().agentAnimators[agent]->getBool("isWalk"); }
  bool shaking(std::size_t agent) { return cut().agentAnimators[agent]->getBool("isHandShake"); }
  // All five conditions must hold in the same frame, so a hand-over that is only partly done does
  // not count.
  bool handedOver() {
    return shown(cut().player) && shown(cut().playerCamera) && !shown(cut().rig) &&
           !shown(cut().set) && shown(cut().tutorialObject);
  }
};

// Half a frame of tolerance means that a step coming one whole frame early or late fails. A name
// absent from the map makes at() throw, so the names here must match those of the watches exactly.
void expectAt(const std::map<std::string, double>& first,
              const std::vector<std::pair<std::string, double>>& expected) {
  for (const auto& [name, at] : expected)
    EXPECT_NEAR(first.at(name), at, kFrame / 2) << name;
}

// Plays 52 s (28 + 24) without calling anything on the director, and notes the first time each
// condition holds. The last expected step comes a little after 46 s.
TEST_F(CutsceneTest, ItPlaysByItselfEachStepAtItsSecond) {
  play();
  // Both fades raise the same animator flags. This one remembers that the first fade has
  // uncovered, so that "second fade" cannot match the first.
  bool firstFadeOver = false;
  bool coveredAtHandOver = false;
  const auto first = firstTimes(
      {
          {"player and camera off, diver off",
           [&] {
             return !shown(cut().player) && !shown(cut().playerCamera) && !shown(cut().diver);
           }},
          {"first line typing", [&] { return typing(kStoryFirstLine); }},
          {"camera at framing 1", [&] { return camAt(director().Pos1, director().Rot1); }},
          {"camera at framing 2", [&] { return camAt(director().Pos2, director().Rot2); }},
          {"second line typing", [&] { return typing(kStorySecondLine); }},
          {"door shown", [&] { return shown(cut().door); }},
          {"camera at framing 3", [&] { return camAt(director().Pos3, director().Rot3); }},
          {"door open along x",
           [&] { return std::abs(cut().door->localPosition().x - 0.109f) < 1e-5f; }},
          {"door open along z",
           [&] { return std::abs(cut().door->localPosition().z + 2.001f) < 1e-5f; }},
          {"first fade", [&] { return covered(); }},
          {"figures swapped", [&] { return !shown(cut().heliGirl) && shown(cut().roadGirl); }},
          {"camera at the meeting point", [&] { return camAt(kMeetPointPos, kMeetPointRot); }},
          {"meeting enabled", [&] { return cut().meeting->enabled(); }},
          {"third line typing", [&] { return typing(kStoryThirdLine); }},
          {"agents walk", [&] { return walking(0) && walking(1); }},
          {"second fade", [&] { return firstFadeOver && covered(); }},
          {"hand-over", [&] { return handedOver(); }},
          {"player camera drawn on top",
           [&] {
             // The last camera in draw order ends up on top. A count of one also shows that the
             // cutscene camera is no longer drawn.
             const auto cameras = platform::Camera::allInDrawOrder(engine());
             return cameras.size() == 1 && &cameras.back()->object() == cut().playerCamera.get();
           }},
          {"first tutorial line typing", [&] { return typing("Move"); }},
      },
      kThird + 24.0, Clock::Game, [&](double t) {
        // Stays true once set. The time condition keeps a "FadeOut" seen up to the start of the
        // first fade, at 30 s, from counting.
        firstFadeOver = firstFadeOver || (t > kThird + 2.0 && fade("FadeOut"));
        // Sampled on each frame after the hand-over until one is found covered; from then on the
        // result is kept.
        if (handedOver() && !coveredAtHandOver)
          coveredAtHandOver = covered();
      });
  // Each camera turn takes one second, so calls at 1, 13 and 28 s arrive at 2, 14 and 29 s. The
  // door then opens in two halves of half a second, along x until 29.5 and along z until 30. The
  // second fade begins at 42.5 s, 1.5 s before the hand-over at 44.
  expectAt(first, {{"player and camera off, diver off", 0.0},
                   {"first line typing", 0.0},
                   {"camera at framing 1", kFramingTimes[0] + 1.0},
                   {"camera at framing 2", kFramingTimes[1] + 1.0},
                   {"second line typing", kFramingTimes[1] + 1.0},
                   {"door shown", kThird},
                   {"camera at framing 3", kThird + 1.0},
                   {"door open along x", kThird + 1.5},
                   {"door open along z", kThird + 2.0},
                   {"first fade", kThird + 2.0},
                   {"figures swapped", kThird + 4.5},
                   {"camera at the meeting point", kThird + 5.5},
                   {"meeting enabled", kThird + 5.5},
                   {"third line typing", kThird + 5.5},
                   // The meeting starts on the frame after it is enabled.
                   {"agents walk", kThird + 5.5 + kFrame},
                   {"second fade", kThird + 14.5},
                   {"hand-over", kThird + 16.0},
                   {"player camera drawn on top", kThird + 16.0},
                   // The tutorial starts on the frame after it is shown, its first line 2 s on.
                   {"first tutorial line typing", kThird + 16.0 + kFrame + 2.0}});
  EXPECT_TRUE(coveredAtHandOver) << "the hand-over happens while the screen is still covered";
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

// The third line starts at 33.5 s and must still be on the panel at 45.5 s, after the hand-over at
// 44.
TEST_F(CutsceneTest, TheThirdLineOutlivesTheCutsceneUntilTheTutorialsFirstLineReplacesIt) {
  play();
  runUntil(kThird + 17.5);
  EXPECT_TRUE(handedOver());
  EXPECT_TRUE(typing(kStoryThirdLine)) << "the end of the cutscene does not cut the line short";
  // Stops on the very frame on which the tutorial's line begins, so exactly one letter is out and
  // nothing of the old line may remain.
  runUntil(kThird + 16.0 + kFrame + 2.0);
  EXPECT_EQ(cut().message.shownText(), "M") << "the newer line starts clean";
  EXPECT_TRUE(typing("Move"));
}

TEST_F(CutsceneTest, TheAgentsWalkToTheMeetingPointAndShakeHands) {
  play();
  // The first frame on which the agents are expected to walk.
  runUntil(kThird + 5.5 + kFrame);
  ASSERT_TRUE(walking(0) && walking(1));
  // The reported time still counts from the start of the scene, hence the comparison with 28 + 5.5
  // + 2.3 = 35.8 s. The tolerance is wider than half a frame because the moment depends on agents
  // moving in steps into the trigger.
  const double shakeAt =
      firstTimes({{"handshake", [&] { return shaking(0) && shaking(1); }}}, kThird + 12.0)
          .at("handshake");
  // Walking 1 m/s from 3 m out, they reach the trigger's edge 2.3 m on.
  EXPECT_NEAR(shakeAt, kThird + 5.5 + 2.3, 0.05);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "AgentGirl" : "AgentMan");
    EXPECT_FALSE(walking(k));
    EXPECT_FALSE(cut().agentLooks[k]->enabled()) << "they no longer turn to their targets";
  }
  // They stand where they met, within reach of the meeting point.
  const Vec3 girl = cut().agents[0]->position();
  // 41 s is about five seconds after the handshake but before the second fade at 42.5, so any
  // further walking would show. From 3 m out, 2.3 m of walking leaves 0.7 m, just inside the 0.75
  // m limit below.
  runUntil(kThird + 13.0);
  EXPECT_TRUE(near(cut().agents[0]->position(), girl));
  EXPECT_LT(std::abs(girl.x - cut().meeting->object().position().x), 0.75f);
}

TEST_F(CutsceneTest, OnlyAnAgentStartsTheHandshake) {
  play();
  // The agents far apart, so they do not arrive during the test.
  cut().agents[0]->setPosition(Vec3(-90.0f, 0.0f, 0.0f));
  // At 1 m/s neither agent covers more than a metre or two in this test.
  cut().agents[1]->setPosition(Vec3(110.0f, 0.0f, 0.0f));
  // Enabled by hand, since the cutscene itself would do so only at 33.5 s.
  cut().meeting->setEnabled(true);
  platform::SceneObject& crate = engine().createObject("Crate");
  crate.setTag("Crate");
  // Placed in the middle of the trigger with a collider and a body, so it is there to be noticed
  // and has to be turned down.
  crate.setPosition(cut().meeting->object().position());
  crate.addComponent<platform::BoxCollider>(Vec3(0.4f));
  crate.addComponent<platform::RigidBody>().setKinematic(true);
  runUntil(1.0);
  EXPECT_FALSE(shaking(0) || shaking(1));
  EXPECT_TRUE(walking(0) && walking(1));

  // One agent's arrival is enough: both shake hands and stop, although the other is still far out.
  cut().agents[1]->setPosition(cut().meeting->object().position());
  runUntil(1.5);
  EXPECT_TRUE(shaking(0) && shaking(1));
  EXPECT_FALSE(walking(0) || walking(1));
}

TEST_F(CutsceneTest, SwitchCameraTakesExactlyOneTwoOrThree) {
  play();
  runUntil(3.0);  // framing 1 is done
  // With no turn under way the number of active tweens is steady, so a refused call shows as an
  // unchanged count.
  const std::size_t tweens = engine().tweens().activeCount();
  // 2.5 and 1.0001 show that fractions are not rounded or cut to a framing, however close; 0 and 4
  // lie just outside the range.
  for (const float pos : {2.5f, 0.0f, 1.0001f, 4.0f}) {
    SCOPED_TRACE(pos);
    director().SwitchCamera(pos);
    EXPECT_EQ(engine().tweens().activeCount(), tweens);
  }
  // Framing 2 at once: the second line types only after the turn has finished.
  runUntil(7.0);  // the first line has hidden itself
  // Times now count from here. The two seconds watched end at 9 s, well before the timeline's own
  // call for framing 2 at 13.
  mark();
  director().SwitchCamera(2.0f);
  const auto first =
      firstTimes({{"turned", [&] { return camAt(director().Pos2, director().Rot2); }},
                  {"second line", [&] { return typing(kStorySecondLine); }}},
                 2.0);
  expectAt(first, {{"turned", 1.0}, {"second line", 1.0}});
}

TEST_F(CutsceneTest, APauseHoldsTheCutscene) {
  play();
  // 31 s lies between the first fade at 30 and the swap of the figures at 32.5.
  runUntil(kThird + 3.0);
  engine().time().setScale(0.0f);
  // Game time stands still at scale 0, so the wait has to be on the unscaled clock: 30 s of pause.
  runUntilUnscaled(kThird + 33.0);
  EXPECT_TRUE(shown(cut().heliGirl)) << "nothing moves on while the game is paused";
  EXPECT_FALSE(handedOver());
  engine().time().setScale(1.0f);
  mark();
  const auto first = firstTimes({{"figures swapped", [&] { return shown(cut().roadGirl); }},
                                 {"hand-over", [&] { return handedOver(); }}},
                                14.0);
  // What was left at the pause is still left after it: 4.5 - 3 = 1.5 s to the swap and 16 - 3 = 13
  // s to the hand-over.
  expectAt(first, {{"figures swapped", 1.5}, {"hand-over", 13.0}});
}

// Receives the track's calls.
class Marks : public platform::Component {
 public:
  // Game time and value of each call, in the order of arrival.
  std::vector<std::pair<double, int>> seen;
  void Mark(int value) { seen.emplace_back(time().time(), value); }
  // Makes Mark callable by its name, which is how the track's events refer to it. The table is
  // built on the first call and shared by all instances.
  const platform::OperationTable& operations() const override {
    static const platform::OperationTable table = [] {
      platform::OperationTable t;
      t.add("Mark", &Marks::Mark);
      return t;
    }();
    return table;
  }
};

// Of the five events three are called. The list is out of order on purpose, and the two at 0.5 s
// must keep their listed order, 1 before 2. The event without a valid time and the one naming an
// unknown operation each leave one line in the log and do not stop the others.
TEST_F(CutsceneTest, TheTrackCallsItsEventsInTimeOrderAndSaysWhatItCannotCall) {
  SceneObject& holder = engine().createObject("Track");
  auto& marks = holder.addComponent<Marks>();
  auto& track = holder.addComponent<CutsceneTimeline>();
  track.target = marks;
  track.events = {{2.0, "Mark", platform::OpArg(3)},
                  {0.5, "Mark", platform::OpArg(1)},
                  {0.5, "Mark", platform::OpArg(2)},
                  {std::numeric_limits<double>::quiet_NaN(), "Mark", platform::OpArg(9)},
                  {2.5, "Jump", platform::OpArg(4)}};
  engine().runFrame();  // the track starts
  // Event times count from the track's start, so this is subtracted from the recorded times below.
  const double begin = engine().time().time();
  engine().runFor(3.0);
  // Ends the test on a wrong count, as the loop below indexes three entries.
  ASSERT_EQ(marks.seen.size(), 3u);
  const std::pair<double, int> expected[] = {{0.5, 1}, {0.5, 2}, {2.0, 3}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(marks.seen[k].first - begin, expected[k].first, kFrame / 2) << k;
    EXPECT_EQ(marks.seen[k].second, expected[k].second);
  }
  EXPECT_EQ(countLines("CutsceneTimeline on 'Track' skips 'Mark': its time is not a number"), 1u);
  EXPECT_EQ(countLines("No operation 'Jump' on Marks of 'Track'"), 1u);
}

}  // namespace
}  // namespace game::test
