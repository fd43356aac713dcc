// The coin overlay on its own: when its coins show, arrive and bounce, and when it goes.

#include <gtest/gtest.h>

#include "menus/coins_move_script.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;

// Everything starts on the frame after it was created, so every time below is up to one frame
// later than the overlay's own figures.
constexpr double kStartFrame = kFrame;

class CoinAnimationTest : public MissionTest {};

TEST_F(CoinAnimationTest, ACoinTwoUnitsAwayShowsAtHalfASecondAndArrivesAtTwoAndAHalf) {
  SceneObject& overlay = engine().instantiate(coinCanvasTemplate());
  const platform::Ref<SceneObject> near = overlay.findChild(kNearCoin);
  const platform::Ref<SceneObject> far = overlay.findChild(kFarCoin);
  const platform::Ref<SceneObject> target = overlay.findChild(kCoinTarget);
  const platform::Ref<SceneObject> root = overlay;
  mark();

  auto imageShown = [](const platform::Ref<SceneObject>& coin) {
    return coin && coin->getComponent<platform::Image>()->shown();
  };
  auto at = [&](const platform::Ref<SceneObject>& coin) {
    return coin && platform::distance(coin->position(), target->position()) < 1e-5f;
  };
  bool nearWasHidden = false;
  const auto first = firstTimes(
      {
          {"near hidden",
           [&] { return nearWasHidden = nearWasHidden || (near && !imageShown(near)); }},
          {"near shown", [&] { return nearWasHidden && imageShown(near); }},
          {"near arrived", [&] { return at(near); }},
          {"near bouncing", [&] { return near && near->localScale().x != 1.0f; }},
          {"far arrived", [&] { return at(far); }},
          {"gone", [&] { return !root; }},
      },
      5.0);
  EXPECT_NEAR(first.at("near hidden"), kStartFrame, kFrame / 2);
  EXPECT_NEAR(first.at("near shown"), 0.5 + kStartFrame, kFrame / 2);
  EXPECT_NEAR(first.at("near arrived"), 2.5 + kStartFrame, kFrame * 1.5);
  EXPECT_GT(first.at("near bouncing"), first.at("near arrived"));
  EXPECT_LT(first.at("near bouncing"), first.at("near arrived") + 0.1);
  EXPECT_EQ(first.at("far arrived"), -1.0) << "3.5 units at speed 1 never arrive in time";
  EXPECT_NEAR(first.at("gone"), 3.5 + kStartFrame, kFrame * 1.5);
}

TEST_F(CoinAnimationTest, AnArrivedCoinBouncesForASecondAndHidesAtTheTarget) {
  // A lone coin that is already at its target, on an object that stays.
  SceneObject& coin = engine().createObject("Coin");
  coin.addComponent<platform::Image>();
  auto& script = coin.addComponent<CoinsMoveScript>();
  script.target = coin.createChild("Target");
  script.DelayTime = 0.25f;  // exact in binary, so the wait ends on a frame boundary
  bool wasHidden = false;
  const auto first = firstTimes(
      {
          {"hidden",
           [&] { return wasHidden = wasHidden || !coin.getComponent<platform::Image>()->shown(); }},
          {"shown", [&] { return wasHidden && coin.getComponent<platform::Image>()->shown(); }},
          {"flying", [&] { return script.check; }},
          {"hidden again",
           [&] { return script.check && !coin.getComponent<platform::Image>()->shown(); }},
      },
      3.0);
  EXPECT_NEAR(first.at("shown"), 0.25 + kStartFrame, kFrame / 2);
  EXPECT_NEAR(first.at("flying"), 0.25 + kStartFrame, kFrame / 2);
  // It arrives on the next frame's move, bounces for one second and then hides.
  EXPECT_NEAR(first.at("hidden again"), 0.25 + kStartFrame + kFrame + 1.0, kFrame * 1.5);
  EXPECT_TRUE(near(coin.localScale(), platform::kVecOne)) << "the bounce ends where it began";
}

TEST_F(CoinAnimationTest, ACoinWithoutATargetSaysSoOnceAndStays) {
  SceneObject& coin = engine().createObject("Coin");
  coin.addComponent<platform::Image>();
  coin.addComponent<CoinsMoveScript>().DelayTime = 0.1f;
  coin.setPosition(platform::Vec3(1.0f, 2.0f, 3.0f));
  runUntil(1.0);
  EXPECT_TRUE(near(coin.position(), platform::Vec3(1.0f, 2.0f, 3.0f)));
  EXPECT_EQ(countLines("The coin 'Coin' has no target; it stays where it is"), 1u);
}

}  // namespace
}  // namespace game::test
