// Nothing covers a control that can be pressed, nothing a player reads lies over anything else it
// is not meant to (see overlap_check.hpp), and under an open dialog the mission's display and the
// coin display step back (the coin display stays over the won mission, whose reward it shows). The
// game is walked as a player walks it, through every screen and every state of a mission's display
// and dialogs (the menus and their panels, the shops, the intro, the drop, the fight under fire and
// through a scope, the pause with its settings, the briefing, a bomb being defused, the won mission
// with its reward and store, the lost one, the story's tutorial), and on each every control on
// screen goes through the driver's press check. A control covered at its middle fails, naming the
// state, the control and what covers it. Only an open dialog may cover what lies under it: that is
// what a dialog is for.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/driver/widget_lookup.hpp"
#include "mission/bomb_difuse_script.hpp"
#include "mission/game_manager.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/scenes/into_mission.hpp"
#include "tests/scenes/overlap_check.hpp"

namespace scenes::test {
namespace {

bool overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool isUnder(const platform::SceneObject& object, const platform::SceneObject& branch) {
  for (const platform::SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (o == &branch)
      return true;
  }
  return false;
}

// The open dialog `object` belongs to: the nearest branch above it with a dim shown.
const platform::SceneObject* dialogOf(const platform::SceneObject& object) {
  for (const platform::SceneObject* o = &object; o != nullptr; o = o->parent()) {
    const platform::SceneObject* dim = o->findChild("Dim");
    if (dim != nullptr && dim->activeInHierarchy())
      return o;
  }
  return nullptr;
}

// The controls a player can press on the screen as it stands (their paths), checked.
class ScreenCheck {
 public:
  ScreenCheck(GameSession& game, std::string state) : state_(std::move(state)) {
    const auto& ui = game.fresh.engine.system<platform::UiSystem>();
    std::set<std::string> seen;
    for (const platform::UiDrawItem& item : ui.drawList()) {
      auto* control = dynamic_cast<platform::Selectable*>(item.widget);
      if (control == nullptr || !control->isInteractable() || !(item.alpha > 0.0f))
        continue;
      const std::string path = app::widgetPath(control->object());
      // The driver finds a control by its path: a second one of the same path could not be
      // pressed by it.
      if (!seen.insert(path).second) {
        ADD_FAILURE() << state_ << ": two controls on screen share the path " << path;
        continue;
      }
      const app::PressPoint press = app::pressPointNamed(ui, path);
      const platform::UiHit hit = ui.hitTest(item.rect.center());
      if (press.at) {
        pressable_.insert(path);
        continue;
      }
      // Under an open dialog (a panel with a dim over the whole screen), the dialog holds the
      // presses back, as it should.
      const platform::SceneObject* cover = hit.object;
      const platform::SceneObject* dialog = cover ? dialogOf(*cover) : nullptr;
      if (dialog != nullptr && !isUnder(control->object(), *dialog))
        continue;
      ADD_FAILURE() << state_ << ": " << path << " cannot be pressed (" << press.error << ")"
                    << (cover ? ", covered by " + app::widgetPath(*cover) : std::string());
    }
    for (const std::string& pair : unmeantOverlaps(ui.drawList()))
      ADD_FAILURE() << state_ << ": " << pair << " overlap";
    expectLayers(ui.drawList());
  }

  // While a dialog is open, nothing of the display is drawn, and the coin display only over the
  // won mission.
  void expectLayers(const std::vector<platform::UiDrawItem>& items) const {
    const platform::SceneObject* dialog = nullptr;
    for (const platform::UiDrawItem& item : items) {
      if (item.widget->object().name() == "Dim" && item.alpha > 0.0f)
        dialog = item.widget->object().parent();
    }
    if (dialog == nullptr)
      return;
    for (const platform::UiDrawItem& item : items) {
      if (!(item.alpha > 0.0f))
        continue;
      const std::string path = app::widgetPath(item.widget->object());
      const bool display = path.find("PnGamePlay/") != std::string::npos;
      const bool balance =
          path.find("CoinDisplay") != std::string::npos && dialog->name() != "PnLevelComplete";
      if (display || balance)
        ADD_FAILURE() << state_ << ": " << path << " is drawn while " << dialog->name()
                      << " is open";
    }
  }

  // Fails unless each named control (an object name) is on screen and pressable.
  void expectPressable(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
      bool found = false;
      for (const std::string& path : pressable_)
        found = found || path == name || path.ends_with("/" + name);
      EXPECT_TRUE(found) << state_ << ": " << name << " is not there to press";
    }
  }

 private:
  std::string state_;
  std::set<std::string> pressable_;
};

void check(GameSession& game, const std::string& state, const std::vector<std::string>& must = {}) {
  ScreenCheck(game, state).expectPressable(must);
}

// Steps until `name` can be pressed, `seconds` at most.
void until(GameSession& game, const std::string& name, double seconds) {
  for (double t = 0.0; t < seconds && !game.interactable(name); t += 0.25)
    game.step(0.25);
  ASSERT_TRUE(game.interactable(name)) << name << " never came";
}

// Whether a widget of that name is drawn where a player can see it.
bool isDrawn(GameSession& game, const char* name) {
  for (const platform::UiDrawItem& item :
       game.fresh.engine.system<platform::UiSystem>().drawList()) {
    if (item.widget->object().name() == name && item.alpha > 0.0f)
      return true;
  }
  return false;
}

// Whether an object of that name is shown (active in its hierarchy).
bool isShown(GameSession& game, const char* name) {
  const platform::SceneObject* o = game.fresh.engine.find(name);
  return o != nullptr && o->activeInHierarchy();
}

// The display's controls are made for thumbs: fire, aim, jump, reload and pause at least 110
// canvas units each way, and no two controls on screen overlap at all.
void expectThumbControls(GameSession& game) {
  std::vector<std::pair<std::string, platform::Rect>> controls;
  for (const platform::UiDrawItem& item :
       game.fresh.engine.system<platform::UiSystem>().drawList()) {
    auto* control = dynamic_cast<platform::Selectable*>(item.widget);
    if (control != nullptr && control->isInteractable() && item.alpha > 0.0f)
      controls.emplace_back(control->object().name(), item.rect);
  }
  for (const char* thumb : {"BtnFire", "BtnAim", "BtnJump", "BtnReload", "BtnPause"}) {
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [thumb](const auto& c) { return c.first == thumb; });
    ASSERT_NE(it, controls.end()) << thumb;
    EXPECT_GE(it->second.width, 110.0f) << thumb;
    EXPECT_GE(it->second.height, 110.0f) << thumb;
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
          << controls[i].first << " and " << controls[j].first << " overlap";
    }
  }
}

game::GameManager& mission() {
  return *game::GameManager::Instance();
}

TEST(CoveredControls, NoneOnAnyMenuScreenShopOrPanel) {
  GameSession game;
  game.step(1.0);
  check(game, "the splash");
  game.step(2.2);
  check(game, "the main menu with the first run's gift", {"BtnOk"});
  game.press("BtnOk");
  game.step(0.5);
  check(game, "the main menu", {"BtnPlay", "BtnSettings", "BtnStore", "BtnQuit"});
  game.press("BtnSettings");
  game.step(0.5);
  check(game, "the settings panel", {"Quality", "InvertLook", "BtnCloseSettings"});
  game.press("BtnCloseSettings");
  game.step(0.5);
  game.press("BtnStore");
  game.step(0.5);
  check(game, "the store panel", {"BtnWatchVideo", "BtnCloseStore"});
  game.press("BtnCloseStore");
  game.press("BtnFreeCoins");
  ASSERT_NO_FATAL_FAILURE(until(game, "BtnOk", 20.0));
  check(game, "the free coins' message", {"BtnOk"});
  game.press("BtnOk");
  game.step(3.0);
  game.press("BtnQuit");
  game.step(0.6);
  check(game, "the exit dialog", {"BtnExitYes", "BtnExitNo"});
  game.press("BtnExitNo");
  game.press("BtnCharacters");
  game.step(kMenuFade);
  check(game, "the character shop", {"BtnBack", "Item1"});
  game.press("BtnBack");
  game.step(kMenuFade);
  game.press("BtnGuns");
  game.step(kMenuFade);
  check(game, "the gun shop from the main menu", {"BtnHome", "Item1"});
  game.press("BtnHome");
  game.step(kMenuFade);
  ASSERT_EQ(game.active(), "MainMenu");

  game.press("BtnPlay");
  game.step(kMenuFade);
  check(game, "the mode screen", {"BtnBack", "BtnCash"});
  game.press("BtnCash");
  game.step(kMenuFade);
  check(game, "the unlock screen", {"BtnBack", "BtnUnlockAll"});
  game.press("BtnBack");
  game.step(kMenuFade);
  for (int mode = game::kFirstMode; mode <= game::kLastMode; ++mode) {
    game.press("ModeSelection/Levels/" + std::to_string(mode));
    game.step(kMenuFade);
    check(game, std::string("the mission screen ") + missionScreenOf(mode), {"BtnBack", "1"});
    game.press("BtnBack");
    game.step(kMenuFade);
  }
  game.press("ModeSelection/Levels/2");
  game.step(kMenuFade);
  game.press("SelectionSimple/Levels/1");
  game.step(kMenuFade);
  check(game, "the roster", {"BtnPlay", "BtnStore", "Select1"});
  game.press("BtnStore");
  game.step(0.5);
  check(game, "the store over the roster", {"BtnCloseStore"});
  game.press("BtnCloseStore");
  game.press("BtnPlay");
  game.step(kMenuFade);
  check(game, "the gun shop before a mission", {"BtnContinue", "Item1"});
  game.press("BtnContinue");
  game.step(kMenuFade);
  check(game, "the loading screen");
}

TEST(CoveredControls, NoneInAnyStateOfAMissionsDisplay) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoMission(game, 3));  // the bomb mode: its counter and defusal too
  game.step(5.0);
  check(game, "the helicopter intro", {"BtnSkip"});
  // The cinematics show the world alone: no map, no balance.
  EXPECT_FALSE(isDrawn(game, "Minimap")) << "the helicopter intro";
  EXPECT_FALSE(isDrawn(game, "CoinDisplay")) << "the helicopter intro";
  ASSERT_NO_FATAL_FAILURE(until(game, "BtnOpenParachute", 40.0));
  check(game, "the drop", {"BtnOpenParachute", "BtnSkip"});
  EXPECT_FALSE(isDrawn(game, "Minimap")) << "the drop";
  game.press("BtnOpenParachute");
  game.step(2.0);
  check(game, "under the canopy", {"BtnOpenParachute", "BtnSkip"});
  ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  const std::vector<std::string> display = {"BtnPause",    "BtnBriefing",  "BtnFire",
                                            "BtnAim",      "BtnJump",      "BtnReload",
                                            "BtnAutoFire", "AutoAimToggle"};
  check(game, "the fight", display);
  EXPECT_TRUE(isDrawn(game, "Minimap")) << "the fight";
  EXPECT_FALSE(game.interactable("BtnSkip")) << "landed, there is nothing to skip";
  expectThumbControls(game);
  EXPECT_FALSE(isShown(game, "CoinDisplay")) << "the coin display is the menus'";

  platform::SceneObject* player = groundPlayer(game);
  ASSERT_NE(player, nullptr);
  hurt(*player->getComponent<platform::PlayerHealth>(), 5.0f);
  game.step(1.0 / 60.0);
  ASSERT_TRUE(isShown(game, "PainFlash"));
  check(game, "the fight, hit", display);

  // Through the sniper's scope.
  auto* hands = player->getComponentInChildren<platform::Hands>();
  auto* sniper = game.fresh.engine.find("Sniper", platform::FindMode::IncludeInactive)
                     ->getComponent<platform::Weapon>();
  hands->equip(*sniper);
  game.ask({{"cmd", "input"}, {"aim", true}});
  game.step(0.5);
  ASSERT_TRUE(isShown(game, "Scope"));
  check(game, "the fight, through the scope", display);
  game.ask({{"cmd", "input"}, {"aim", false}});

  // At a bomb, its defusal's bar under the crosshair: walked into from two metres behind it.
  auto bombs = game.fresh.engine.findComponents<game::BombDifuseScript>();
  ASSERT_FALSE(bombs.empty());
  player->setPosition(bombs.front()->object().position() + platform::Vec3(0.0f, 1.0f, -2.0f));
  player->getComponent<platform::PlayerBody>()->setLook(0.0f, 0.0f);
  game.ask({{"cmd", "input"}, {"move", {0.0, 1.0}}});
  for (int f = 0; f < 60 && !isShown(game, "BombFillTrack"); ++f)
    game.step(1.0 / 60.0);
  game.ask({{"cmd", "input"}, {"move", {0.0, 0.0}}});
  EXPECT_TRUE(isShown(game, "BombFillTrack"));
  EXPECT_EQ(mission().BombCount, 0) << "a bomb takes two seconds to defuse, the first one too";
  check(game, "the fight, defusing a bomb", display);

  game.press("BtnPause");
  check(game, "the pause", {"BtnResume", "BtnRestart", "BtnSettings", "BtnMainMenu"});
  game.press("CanvasGame/PnPause/Box/BtnSettings");
  game.step(0.5);
  check(game, "the settings over the pause", {"InvertLook", "AimSensitivity", "BtnCloseSettings"});
  game.press("BtnCloseSettings");
  game.step(0.5);
  game.press("BtnResume");
  game.press("BtnBriefing");
  check(game, "the briefing", {"BtnCloseBriefing"});
  game.press("BtnCloseBriefing");
}

TEST(CoveredControls, NoneOnAWonOrALostMissionsPanels) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoMission(game, 2));
  ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  // Every soldier falls as soon as it shows.
  for (int s = 0; s < 240 && !mission().isCompleted; ++s) {
    for (platform::Enemy* enemy : game.fresh.engine.findComponents<platform::Enemy>()) {
      if (enemy->alive())
        hurt(*enemy, 10000.0f);
    }
    game.step(0.5);
  }
  ASSERT_TRUE(mission().isCompleted);
  ASSERT_NO_FATAL_FAILURE(until(game, "BtnNext", 15.0));
  game.step(3.0);
  check(game, "the won mission", {"BtnNext", "BtnReplay", "BtnMainMenu", "BtnDoubleReward"});
  game.press("BtnDoubleReward");
  ASSERT_NO_FATAL_FAILURE(until(game, "BtnOk", 20.0));
  check(game, "the double reward's message", {"BtnOk"});
  game.press("BtnOk");
  game.step(3.0);
  game.press("BtnStore");
  game.step(0.5);
  check(game, "the store over the won mission", {"BtnCloseStore"});
  game.press("BtnCloseStore");

  game.press("CanvasGame/PnLevelComplete/Box/BtnReplay");
  game.step(0.5);
  ASSERT_EQ(game.active(), "LoadingScene");
  game.step(kLoadingSeconds);
  ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  hurt(*groundPlayer(game)->getComponent<platform::PlayerHealth>(), 10000.0f);
  ASSERT_NO_FATAL_FAILURE(until(game, "CanvasGame/PnGameOver/Box/BtnReplay", 10.0));
  check(game, "the lost mission", {"BtnReplay", "BtnMainMenu"});
  game.step(4.0);
  check(game, "the lost mission, frozen", {"BtnReplay", "BtnMainMenu"});
}

// The story mission's tutorial types its lines over the fight: clear of every control and of the
// health bar, as well as letting presses through.
TEST(CoveredControls, NoneUnderTheTutorialAndTheTutorialCoversNothing) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoMission(game, 1));
  game.step(2.0);
  check(game, "the story", {"BtnSkip"});
  platform::SceneObject* box = game.fresh.engine.find("RuntimeInst");
  ASSERT_NE(box, nullptr);
  // The story's own lines come first, in the cutscene; the tutorial's once the player has control.
  for (int s = 0; s < 240 && !(isShown(game, "Tutorial") && box->activeInHierarchy()); ++s)
    game.step(0.25);
  ASSERT_TRUE(isShown(game, "Tutorial") && box->activeInHierarchy()) << "no tutorial line showed";
  game.step(3.0);
  check(game, "the tutorial", {"BtnAutoFire", "BtnPause", "BtnFire"});
  const platform::Rect shown = box->getComponent<platform::Widget>()->rect();
  for (const platform::UiDrawItem& item :
       game.fresh.engine.system<platform::UiSystem>().drawList()) {
    const platform::SceneObject& o = item.widget->object();
    const bool controlOrHealth = dynamic_cast<platform::Selectable*>(item.widget) != nullptr ||
                                 o.name().starts_with("Health");
    if (!controlOrHealth || !(item.alpha > 0.0f) || isUnder(o, *box))
      continue;
    EXPECT_FALSE(overlap(item.rect, shown)) << "the tutorial's box covers " << app::widgetPath(o);
  }
}

}  // namespace
}  // namespace scenes::test
