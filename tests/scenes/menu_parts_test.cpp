// The menus' moving parts as a player meets them through the driver: the roster's camera that
// glides to the soldier picked while every soldier turns to face it, the shine that sweeps across
// the main menu's PLAY, and the cash screen reached from the mode screen, which sells every
// mission at once and pays 1000 coins only for a watched video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/preferences.hpp"
#include "platform/ads/ad_types.hpp"
#include "platform/ads/simulated_ad_network.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {
namespace {

constexpr double kFade = 1.2;

// From the splash through the first launch's gift to the roster of the simple mode's first
// mission.
void toTheRoster(GameSession& game) {
  game.step(3.2);
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(kFade);
  game.press("ModeSelection/Levels/2");
  game.step(kFade);
  game.press("SelectionSimple/Levels/1");
  game.step(kFade);
  ASSERT_EQ(game.active(), "PlayerSelection");
}

// Whether the object's forward axis points at `target` on the ground plane, within a degree.
bool faces(const platform::SceneObject& o, platform::Vec3 target) {
  platform::Vec3 forward = o.rotation() * platform::Vec3(0.0f, 0.0f, 1.0f);
  platform::Vec3 to = target - o.position();
  to.y = forward.y = 0.0f;
  return glm::dot(glm::normalize(forward), glm::normalize(to)) > std::cos(glm::radians(1.0f));
}

TEST(MenuParts, TheRostersCameraGlidesToThePickedSoldierAndEverySoldierFacesIt) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(toTheRoster(game));
  platform::Engine& engine = game.fresh.engine;
  const platform::SceneObject* camera = engine.find("RosterCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_LT(platform::distance(camera->position(), engine.find("View0")->position()), 0.01f)
      << "it starts at the first soldier";

  const auto everyoneFaces = [&](const std::string& when) {
    for (int i = 0; i < kRosterPlayers; ++i) {
      const platform::SceneObject* soldier = engine.find("Soldier" + std::to_string(i));
      ASSERT_NE(soldier, nullptr);
      EXPECT_TRUE(faces(*soldier, camera->position())) << "soldier " << i << " " << when;
    }
  };
  game.step(0.5);
  everyoneFaces("at the first soldier");

  game.press("Select4");
  const platform::Vec3 target = engine.find("View4")->position();
  const float before = platform::distance(camera->position(), target);
  game.step(0.25);
  const float during = platform::distance(camera->position(), target);
  EXPECT_LT(during, before) << "on its way";
  EXPECT_GT(during, 0.5f) << "it glides, it does not jump";
  game.step(3.0);
  EXPECT_LT(platform::distance(camera->position(), target), 0.01f);
  everyoneFaces("at the fifth soldier");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(MenuParts, TheMainMenusPlayShinesWithASweepFromLeftToRightEveryFewSeconds) {
  GameSession game;
  game.step(3.2);
  ASSERT_EQ(game.active(), "MainMenu");
  game.press("BtnOk");
  platform::SceneObject* stripe = game.fresh.engine.find("BtnPlay")->findChild("Shine");
  ASSERT_NE(stripe, nullptr);
  const auto* image = stripe->getComponent<platform::Image>();
  const auto* layout = stripe->getComponent<platform::LayoutRect>();
  // Over one sweep and the rest after it, the stripe shows only while it crosses, moving right
  // each step.
  std::vector<float> places;
  int restingFrames = 0;
  for (int f = 0; f < 60 * 5 && (places.empty() || image->shown() || restingFrames < 120); ++f) {
    game.step(1.0 / 60.0);
    if (!image->shown()) {
      if (!places.empty())
        ++restingFrames;
      continue;
    }
    ASSERT_EQ(restingFrames, 0) << "a second sweep came within two seconds of the first";
    const float x = layout->anchoredPosition().x;
    if (places.empty() || x != places.back())
      places.push_back(x);
  }
  ASSERT_GE(places.size(), 10u) << "a sweep is 14 steps";
  for (std::size_t k = 1; k < places.size(); ++k)
    EXPECT_GT(places[k], places[k - 1]);
  EXPECT_EQ(restingFrames, 120) << "it rests between sweeps";
  EXPECT_TRUE(game.interactable("BtnPlay")) << "the shine takes no presses";
  game.press("BtnPlay");
  game.step(kFade);
  EXPECT_EQ(game.active(), "ModeSelection");
}

std::string alertText(GameSession& game) {
  const platform::SceneObject* alert = game.fresh.engine.find("Alert");
  return alert ? alert->child(0)->getComponent<platform::Text>()->text() : "<hidden>";
}

TEST(MenuParts, TheCashScreenSellsEveryMissionAndPaysAThousandForAWatchedVideo) {
  GameSession game;
  game.step(3.2);
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(kFade);
  game.press("BtnCash");
  game.step(kFade);
  ASSERT_EQ(game.active(), "LevelSelection");

  // Too little cash: an alert, and nothing changes.
  const int gift = game.pref("coins");
  game.press("BtnUnlockAll");
  EXPECT_EQ(alertText(game), "You Don't Have Enough Cash");
  EXPECT_EQ(game.pref("coins"), gift);
  EXPECT_NE(game.pref("levelUnlock"), 12);

  // A watched video pays the cash screen's 1000 on top of the 20 every video pays.
  game.press("BtnThousandCoins");
  game.step(3.5);
  EXPECT_EQ(game.pref("coins"), gift + 20 + 1000);
  EXPECT_EQ(game.text("MessageText"), "You Got 20 Gold Bars");
  EXPECT_EQ(alertText(game), "1000 Coins Added to Your Inventory");
  game.press("BtnOk");
  EXPECT_EQ(game.text("Cash"), std::to_string(gift + 1020));

  // With the cash, every mission of every mode opens; the screen reloads itself.
  game::Preferences::Instance()->Coins(3000);
  game.step(3.5);
  game.press("BtnUnlockAll");
  EXPECT_EQ(game.pref("coins"), 0);
  EXPECT_EQ(game.pref("levelUnlock"), 12);
  EXPECT_EQ(alertText(game), "All Levels Unlocked");
  game.step(2.2);
  EXPECT_EQ(game.active(), "LevelSelection");
  game.press("BtnBack");
  game.step(kFade);
  ASSERT_EQ(game.active(), "ModeSelection");
  game.press("ModeSelection/Levels/4");
  game.step(kFade);
  ASSERT_EQ(game.active(), "SelectionHard");
  for (int m = 1; m <= 13; ++m)
    EXPECT_TRUE(game.interactable("SelectionHard/Levels/" + std::to_string(m))) << m;
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(MenuParts, AVideoClosedEarlyPaysNoThousand) {
  GameSession game;
  game.fresh.engine.system<platform::SimulatedAdNetwork>().script().shows.push_back(
      platform::ShowOutcome::ClosedEarly);
  game.step(3.2);
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(kFade);
  game.press("BtnCash");
  game.step(kFade);
  const int gift = game.pref("coins");
  game.press("BtnThousandCoins");
  game.step(3.5);
  EXPECT_EQ(game.pref("coins"), gift) << "a video closed early pays nothing";
  EXPECT_EQ(alertText(game), "<hidden>");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test
