// The small visual components: the shine sweep (only while its button can be used), the follow
// camera, the two look-at components and the spinner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cinematics/camera_controller.hpp"
#include "cinematics/look_at.hpp"
#include "cinematics/lookat_target.hpp"
#include "cinematics/rotator.hpp"
#include "cinematics/ui_animation.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_group.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;
using platform::Vec3;

// ---- the shine -------------------------------------------------------------------------------

class ShineTest : public MissionTest {
 protected:
  // A button with the shine on it and its overlay as a child; the sweeps rest `delay` seconds.
  void build(bool withButton, float delay = 3.0f) {
    SceneObject& canvas = engine().createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    SceneObject& buttonObject = canvas.createChild("PlayButton");
    button_ = buttonObject.addComponent<platform::Button>();
    effect_ = buttonObject.createChild("Shine");
    // The test and the component share this material, so offset() reads the very value that the
    // sweep writes.
    material_ = std::make_shared<platform::Material>("ShineMaterial");
    auto& shine = buttonObject.addComponent<UIAnimation>();
    shine.EffectImage = effect_;
    shine.material = material_;
    shine.DelayTime = delay;
    // The button exists in both cases; the flag only decides whether the shine refers to it. That
    // lets a test block the button and still expect sweeps from a shine without one.
    if (withButton)
      shine.button = *button_;
    shine_ = shine;
    // The first sweep begins in this frame and the mark follows it, so the times in these tests
    // count from the start of that sweep.
    engine().runFrame();  // the shine starts
    mark();
  }
  float offset() const { return material_->textureOffset(platform::Material::kMainTexture).x; }

  // Every change of the offset until `until`: (time, value).
  std::vector<std::pair<double, float>> offsets(double until) {
    std::vector<std::pair<double, float>> changes;
    float last = offset();
    // No conditions are passed, as only the callback is wanted. It compares the offset with the
    // one seen at the previous call, so a resting or blocked shine adds no entries.
    firstTimes({}, until, Clock::Game, [&](double t) {
      if (offset() != last)
        changes.emplace_back(t, offset());
      last = offset();
    });
    return changes;
  }

  platform::Ref<platform::Button> button_;
  platform::Ref<SceneObject> effect_;
  std::shared_ptr<platform::Material> material_;
  platform::Ref<UIAnimation> shine_;
};

TEST_F(ShineTest, EachSweepAppliesFourteenOffsetsOverSevenTenthsOfASecondThenRests) {
  build(true);
  // A sweep lasts 0.7 s and the rest 3 s, so the second one runs from 3.7 to 4.4 s. Stopping at
  // 4.5 s takes in both and stays clear of the third at 7.4 s.
  const auto changes = offsets(3.7 + 0.8);
  ASSERT_EQ(changes.size(), 28u) << "two sweeps";
  for (std::size_t k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    // The first offset comes one step after the sweep begins, not at once: k = 0 gives 0.6 at 0.05
    // s, and k = 13 gives -0.7 at 0.70 s.
    EXPECT_NEAR(changes[k].first, 0.05 * static_cast<double>(k + 1), kFrame / 2);
    EXPECT_NEAR(changes[k].second, 0.6f - 0.1f * static_cast<float>(k), 1e-5f);
    // The second sweep starts again from the top after the 3 s rest.
    EXPECT_NEAR(changes[k + 14].first, 3.7 + 0.05 * static_cast<double>(k + 1), kFrame / 2);
    EXPECT_FLOAT_EQ(changes[k + 14].second, changes[k].second);
  }
  // The fourteenth offset, about -0.7, lies beyond the limit, so a sweep ends after passing
  // `offsetMinus` and not exactly on it.
  EXPECT_LT(changes[13].second, shine_->offsetMinus) << "the last step passes the end";
  EXPECT_TRUE(shown(effect_));
}

TEST_F(ShineTest, ABlockedButtonHidesTheShineAndItReturnsAtTheNextSweep) {
  struct Case {
    const char* name;
    std::function<void(platform::Button&, bool)> block;
  };
  // `on` means blocked, so both setters get its opposite. Both ways of blocking must lead to the
  // same timing.
  const Case cases[] = {
      {"the button's own flag", [](platform::Button& b, bool on) { b.setInteractable(!on); }},
      {"a control group that is not operable",
       [](platform::Button& b, bool on) {
         // The parent is the canvas, so here the button is blocked from above while its own flag
         // stays untouched.
         SceneObject& panel = *b.object().parent();
         auto* group = panel.getComponent<platform::ControlGroup>();
         // The group is added by the blocking call and found again by the unblocking one, so both
         // act on the same component.
         if (group == nullptr)
           group = &panel.addComponent<platform::ControlGroup>();
         group->setOperable(!on);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    build(true);
    // The first sweep has already started at this point. The block is therefore checked at the
    // start of the second one, at 3.7 s.
    c.block(*button_, true);
    runUntil(3.7 + 0.01);  // the second sweep has begun with the button blocked
    EXPECT_FALSE(shown(effect_));
    const float held = offset();
    runUntil(4.0);
    EXPECT_EQ(offset(), held) << "the texture stays where it was";
    // The button is usable again at 4 s, but the next sweep starts only at 7.4 s, so the overlay
    // must still be hidden at 7 s.
    c.block(*button_, false);
    runUntil(7.0);
    EXPECT_FALSE(shown(effect_)) << "not before the next sweep";
    EXPECT_EQ(offset(), held);
    mark();
    const auto first = firstTimes({{"shine back", [&] { return shown(effect_); }},
                                   {"sweeping", [&] { return offset() != held; }}},
                                  1.0);
    // Sweeps start every 0.7 + 3 s: the third at 7.4 s.
    EXPECT_NEAR(first.at("shine back"), 0.4, kFrame / 2);
    // The overlay shows when the sweep starts, and the texture first moves one 0.05 s step later.
    EXPECT_NEAR(first.at("sweeping"), 0.45, kFrame / 2);
  }
}

TEST_F(ShineTest, WithoutAButtonItAlwaysSweepsAndLeavesTheOverlayAlone) {
  build(false);
  // Both the overlay and the button are switched off by hand. Without a button reference the shine
  // must ignore the second and must not turn the first back on.
  effect_->setActive(false);
  button_->setInteractable(false);
  const auto changes = offsets(1.0);
  EXPECT_EQ(changes.size(), 14u);
  EXPECT_FALSE(shown(effect_));
}

TEST_F(ShineTest, AnOverlayHoldingTheShineItselfIsALineAndIsNeverHidden) {
  SceneObject& overlay = engine().createObject("ShineOverlay");
  auto& button = overlay.addComponent<platform::Button>();
  button.setInteractable(false);
  auto& shine = overlay.addComponent<UIAnimation>();
  // The overlay is the object that carries the component, so deactivating it would also stop the
  // routine that could show it again. The blocked button above is what would normally cause the
  // hiding.
  shine.EffectImage = overlay;
  shine.button = button;
  engine().runFrames(10);
  EXPECT_TRUE(shown(shine.EffectImage)) << "hiding it would end the sweeps for good";
  EXPECT_EQ(shine.routineCount(), 1u);
  EXPECT_EQ(countLines("UIAnimation on 'ShineOverlay' is inside its own EffectImage; the shine is "
                       "never hidden"),
            1u);
}

// ---- the follow camera -----------------------------------------------------------------------

class FollowCameraTest : public MissionTest {
 protected:
  CameraController& build(float speed) {
    // Tests that call restart() build more than once. Without this the list would still begin with
    // viewpoints from the ended engine, and the controller would follow those.
    views_.clear();
    for (int k = 0; k < 2; ++k) {
      SceneObject& view = engine().createObject("View" + std::to_string(k));
      view.setPosition(Vec3(10.0f * static_cast<float>(k + 1), 2.0f, 0.0f));
      view.setEulerAngles(Vec3(0.0f, k == 0 ? 10.0f : 120.0f, 0.0f));
      views_.emplace_back(view);
    }
    camera_ = engine().createObject("Camera");
    // The camera starts at the origin, facing 350 degrees. The first viewpoint faces 10 degrees,
    // so the turn between them crosses zero.
    camera_->setEulerAngles(Vec3(0.0f, 350.0f, 0.0f));
    auto& controller = camera_->addComponent<CameraController>();
    controller.playerViews = views_;
    controller.transitionSpeed = speed;
    return controller;
  }
  std::vector<platform::Ref<SceneObject>> views_;
  platform::Ref<SceneObject> camera_;
};

TEST_F(FollowCameraTest, AFrameThatCoversTheWholeWayLandsOnTheViewpoint) {
  // At 60 frames a second, speed 60 gives a share of exactly 1 and speed 1000 a share of about
  // 16.7. The second must be held at the whole way, or the camera would shoot past the viewpoint.
  for (const float speed : {60.0f, 1000.0f}) {
    SCOPED_TRACE(speed);
    restart();
    build(speed);
    engine().runFrame();
    EXPECT_TRUE(near(camera_->position(), views_[0]->position()));
    EXPECT_TRUE(sameRotation(camera_->rotation(), views_[0]->rotation()));
  }
}

TEST_F(FollowCameraTest, ItClosesAShareOfTheWayAndTurnsTheShorterWay) {
  build(30.0f);  // half the way each frame at 60 frames a second
  engine().runFrame();
  // Half of the way from the origin to the first viewpoint at (10, 2, 0).
  EXPECT_TRUE(near(camera_->position(), Vec3(5.0f, 1.0f, 0.0f)));
  // From 350 to 10 degrees the shorter way is through 0, not through 180.
  EXPECT_NEAR(camera_->eulerAngles().y, 0.0f, 1e-3f);
  // Half of the remaining way is closed per frame, so after 60 more frames the distance left is
  // far below what a float comparison can notice.
  engine().runFrames(60);
  EXPECT_TRUE(near(camera_->position(), views_[0]->position()));
}

TEST_F(FollowCameraTest, AControlSwitchesTheViewpointAndAMissingOneIsALine) {
  CameraController& controller = build(1000.0f);
  engine().runFrame();
  ASSERT_TRUE(controller.invoke("ChangePlayer", platform::OpArg(1)));
  engine().runFrame();
  EXPECT_TRUE(near(camera_->position(), views_[1]->position()));
  // Only indices 0 and 1 exist. One call goes past the end and the other below zero, and after
  // both the view chosen before must still be current.
  controller.ChangePlayer(2);
  controller.ChangePlayer(-1);
  engine().runFrame();
  EXPECT_TRUE(controller.currentView == views_[1].get());
  EXPECT_EQ(
      countLines("CameraController.playerViews has no viewpoint 2; the camera keeps its view"), 1u);
  EXPECT_EQ(
      countLines("CameraController.playerViews has no viewpoint -1; the camera keeps its view"),
      1u);
}

TEST_F(FollowCameraTest, NoViewpointsIsALineAndTheCameraStays) {
  CameraController& controller = build(1000.0f);
  // Emptied before the first frame runs, so the controller finds no viewpoint when it starts.
  // Running three frames shows that the message is not repeated.
  controller.playerViews.clear();
  engine().runFrames(3);
  EXPECT_TRUE(near(camera_->position(), Vec3(0.0f)));
  EXPECT_EQ(
      countLines("CameraController on 'Camera' has no first viewpoint; the camera stays where "
                 "it is"),
      1u);
}

// ---- look-at and spin ------------------------------------------------------------------------

class FacingTest : public MissionTest {
 protected:
  SceneObject& at(const std::string& name, Vec3 position) {
    SceneObject& o = engine().createObject(name);
    o.setPosition(position);
    return o;
  }
  // Whether `o` faces `point`, upright.
  static ::testing::AssertionResult faces(const SceneObject& o, Vec3 point) {
    // `point` must differ from the object's position, because a zero vector has no direction to
    // normalize.
    const Vec3 toward = glm::normalize(point - o.position());
    // A dot product of 0.9999 between unit vectors allows an error of about 0.8 degrees.
    if (glm::dot(o.forward(), toward) < 0.9999f)
      return ::testing::AssertionFailure() << "it does not face the point";
    // The right axis stays level when the object turns or tilts up and down, and leaves the
    // horizontal only when it rolls.
    if (std::abs(glm::dot(o.right(), platform::kVecUp)) > 1e-4f)
      return ::testing::AssertionFailure() << "it is rolled";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(FacingTest, LookAtFacesThePlayerOnlyWhileDetectedWithThePlayerMechanicOn) {
  struct Case {
    bool usePlayerMech;
    bool isPlayerDetect;
    bool facesPlayer;
  };
  const Case cases[] = {
      {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mechanic ") + (c.usePlayerMech ? "on" : "off") + ", player " +
                 (c.isPlayerDetect ? "detected" : "not detected"));
    restart();
    SceneObject& target = at("Target", Vec3(5.0f, 1.0f, 5.0f));
    // Player and target lie on nearly opposite sides of the agent, so facing one can never pass
    // for facing the other.
    SceneObject& player = at("Player", Vec3(-3.0f, 0.0f, -8.0f));
    SceneObject& agent = at("Agent", Vec3(0.0f, 0.0f, 0.0f));
    auto& look = agent.addComponent<LookAt>();
    look.Target = target;
    look.Player = player;
    look.usePlayerMech = c.usePlayerMech;
    look.isPlayerDetect = c.isPlayerDetect;
    engine().runFrame();
    EXPECT_TRUE(faces(agent, c.facesPlayer ? player.position() : target.position()));
  }
}

TEST_F(FacingTest, LOOKATFollowsItsTargetEveryFrame) {
  SceneObject& target = at("Bird", Vec3(0.0f, 2.0f, 10.0f));
  SceneObject& statue = at("Statue", Vec3(0.0f, 0.0f, 0.0f));
  auto& look = statue.addComponent<LOOKAT>();
  look.lookTarget = target;
  for (const Vec3 p : {Vec3(10.0f, 2.0f, 0.0f), Vec3(-4.0f, -1.0f, -4.0f)}) {
    target.setPosition(p);
    engine().runFrame();
    EXPECT_TRUE(faces(statue, p));
  }
  // Straight overhead: it looks up and keeps its heading.
  const float heading = statue.eulerAngles().y;
  // The direction is now parallel to the up axis and holds no heading of its own, so the previous
  // heading has to be carried over.
  target.setPosition(Vec3(0.0f, 9.0f, 0.0f));
  engine().runFrame();
  EXPECT_NEAR(glm::dot(statue.forward(), platform::kVecUp), 1.0f, 1e-4f);
  EXPECT_NEAR(statue.eulerAngles().y, heading, 1e-3f);
  // A target on top of it leaves it as it is, and no number in the rotation goes bad.
  target.setPosition(statue.position());
  engine().runFrame();
  EXPECT_NEAR(glm::dot(statue.forward(), platform::kVecUp), 1.0f, 1e-4f);
}

TEST_F(FacingTest, AMissingTargetIsOneLineNotOneAFrame) {
  SceneObject& agent = at("Agent", Vec3(0.0f));
  agent.addComponent<LookAt>();
  at("Statue", Vec3(0.0f)).addComponent<LOOKAT>();
  // Both components look for their target per frame, so ten frames would give ten lines if the
  // message were not limited to one.
  engine().runFrames(10);
  EXPECT_EQ(countLines("LookAt on 'Agent' has no Target to face"), 1u);
  EXPECT_EQ(countLines("LOOKAT on 'Statue' has no lookTarget to face"), 1u);
}

TEST_F(FacingTest, RotatorWithAZeroCurveOnlyLevelsTheObject) {
  SceneObject& sign = at("Sign", Vec3(0.0f));
  sign.setEulerAngles(Vec3(30.0f, 45.0f, 20.0f));
  auto& spin = sign.addComponent<Rotator>();
  // The curve scales the speed, so a constant zero cancels the 200 below. What remains is the
  // levelling: the pitch of 30 and the roll of 20 go, and the heading of 45 stays.
  spin.curve = platform::AnimationCurve::constant(0.0f);
  spin.speed = 200.0f;
  engine().runFrame();
  EXPECT_TRUE(sameRotation(sign.rotation(), platform::quatFromEuler(Vec3(0.0f, 45.0f, 0.0f))));
  engine().runFrames(30);
  EXPECT_TRUE(sameRotation(sign.rotation(), platform::quatFromEuler(Vec3(0.0f, 45.0f, 0.0f))));
  // The clock keeps running although nothing turns: 1 + 30 frames make 31/60 s, about 0.517.
  EXPECT_NEAR(spin.time, 31.0f / 60.0f, 1e-4f);
}

TEST_F(FacingTest, RotatorTurnsByTheCurveTimesTheSpeedEachFrame) {
  SceneObject& wheel = at("Wheel", Vec3(0.0f));
  auto& spin = wheel.addComponent<Rotator>();
  // Speeds up from nothing to full over the first half second.
  spin.curve = platform::AnimationCurve::linear(0.0f, 0.0f, 0.5f, 1.0f);
  spin.speed = 3.0f;
  float yaw = 0.0f;
  for (int frame = 1; frame <= 40; ++frame) {
    engine().runFrame();
    // The curve is read at the time after the frame's advance, and the speed counts as degrees per
    // frame, not per second. Frame 15 is at 0.25 s and adds 1.5 degrees; from frame 30 on it is
    // the full 3. The 40 frames add up to 76.5 degrees.
    yaw += 3.0f * std::min(1.0f, static_cast<float>(frame) / 60.0f / 0.5f);
  }
  EXPECT_NEAR(wheel.eulerAngles().y, yaw, 1e-2f);
  // A speed that is not a number leaves the heading alone.
  spin.speed = std::numeric_limits<float>::quiet_NaN();
  engine().runFrame();
  EXPECT_NEAR(wheel.eulerAngles().y, yaw, 1e-2f);
}

}  // namespace
}  // namespace game::test
