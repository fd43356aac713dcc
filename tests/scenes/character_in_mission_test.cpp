// The character bought in the character shop, as the player meets it in a mission: the sleeves in
// the first-person view and the body seen in the helicopter and on the drop, all in that
// character's uniform; the portrait on the heads-up display stays the roster player's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/preferences.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/ui/image.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {
namespace {

constexpr double kFade = 1.2;
constexpr double kLoading = 5.5;

bool wears(platform::SceneObject* part, platform::Color uniform) {
  if (part == nullptr)
    return false;
  const auto* renderer = part->getComponent<platform::MeshRenderer>();
  return renderer != nullptr && renderer->material()->color() == uniform;
}

TEST(CharacterInMission, TheBoughtCharacterIsWornOnTheSleevesThePortraitAndTheDrop) {
  GameSession game;
  platform::Engine& engine = game.fresh.engine;
  game.step(3.2);
  ASSERT_EQ(game.active(), "MainMenu");
  game.press("BtnOk");
  game::Preferences::Instance()->Coins(1000);

  // The desert uniform, bought and chosen in the shop.
  game.press("BtnCharacters");
  game.step(kFade);
  ASSERT_EQ(game.active(), "CharacterSelection");
  game.press("Item1");
  game.press("BtnBuy");
  EXPECT_EQ(game.pref("character1Unlock"), 1);
  EXPECT_EQ(game.pref("characterid"), 1);
  game.step(2.0);
  game.press("BtnOk");
  game.press("BtnHome");
  game.step(0.2);
  ASSERT_EQ(game.active(), "MainMenu");

  // Into the simple mode's first mission with the second roster player.
  game::Preferences::Instance()->Coins(1000);
  game.press("BtnPlay");
  game.step(kFade);
  game.press("ModeSelection/Levels/2");
  game.step(kFade);
  game.press("SelectionSimple/Levels/1");
  game.step(kFade);
  game.press("Select1");
  game.press("BtnBuy");
  game.step(2.0);
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(kFade);
  game.press("BtnContinue");
  game.step(kFade + kLoading);
  ASSERT_EQ(game.active(), "GamePlay");
  game.step(1.0);

  const platform::Color desert = characterUniform(1);
  // The player on the ground is away while the drop falls; its sleeves are dressed all the same.
  platform::SceneObject* view =
      engine.find("Player", platform::FindMode::IncludeInactive)->findChild("View");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(wears(view->findChild("RightArm"), desert));
  EXPECT_TRUE(wears(view->findChild("LeftArm"), desert));
  // The portrait is the roster player's, whatever the character wears.
  EXPECT_EQ(engine.find("Portrait")->getComponent<platform::Image>()->picture(), "player-1");
  platform::SceneObject* seated = engine.find("Seated1");
  ASSERT_NE(seated, nullptr) << "the chosen player sits in the helicopter";
  EXPECT_TRUE(wears(seated->findChild("Torso"), desert));
  EXPECT_TRUE(wears(seated->findChild("Legs"), desert));

  // After the jump the dive camera looks at the falling body.
  game.step(25.0);
  platform::SceneObject* diver = engine.find("Diver1");
  ASSERT_NE(diver, nullptr) << "the chosen player is on the drop";
  EXPECT_TRUE(wears(diver->findChild("Figure")->findChild("Torso"), desert));
  EXPECT_TRUE(wears(diver->findChild("Figure")->findChild("Legs"), desert));
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test
