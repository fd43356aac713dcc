#pragma once
// Into a mission as a player goes, through the driver: from the splash through the menus to the
// first mission of a mode, with the free soldier and gun, and on to the landing.

#include <gtest/gtest.h>

#include <string>

#include "core/game_modes.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/player_body.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {

inline constexpr double kMenuFade = 1.2;
inline constexpr double kLoadingSeconds = 5.5;

inline const char* missionScreenOf(int mode) {
  static const char* const screens[] = {"SelectionFree", "SelectionSimple", "SelectionKiller",
                                        "SelectionHard", "SelectionExpert"};
  return screens[mode - 1];
}

// From the splash to the gameplay scene of mission 1 of `mode`, the first run's gift taken.
inline void intoMission(GameSession& game, int mode) {
  game.step(3.2);
  ASSERT_EQ(game.active(), "MainMenu");
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(kMenuFade);
  game.press("ModeSelection/Levels/" + std::to_string(mode));
  game.step(kMenuFade);
  game.press(std::string(missionScreenOf(mode)) + "/Levels/1");
  game.step(kMenuFade);
  game.press("BtnPlay");
  game.step(kMenuFade);
  game.press("BtnContinue");
  game.step(kMenuFade);
  ASSERT_EQ(game.active(), "LoadingScene");
  game.step(kLoadingSeconds);
  ASSERT_EQ(game.active(), "GamePlay");
}

// The player on the ground (tagged "Player", with a body), or null.
inline platform::SceneObject* groundPlayer(GameSession& game) {
  for (platform::SceneObject* o : game.fresh.engine.findAllWithTag("Player")) {
    if (o->getComponent<platform::PlayerBody>())
      return o;
  }
  return nullptr;
}

// Steps until the heads-up display's controls answer (the drop has landed), a minute at most.
inline void untilLanded(GameSession& game) {
  for (int s = 0; s < 120 && !game.interactable("BtnReload"); ++s)
    game.step(0.5);
  ASSERT_TRUE(game.interactable("BtnReload")) << "the drop never landed";
  game.step(1.0);
}

// Damage as a hit deals it.
inline void hurt(platform::Damageable& body, float amount) {
  platform::DamageInfo hit;
  hit.amount = amount;
  body.takeDamage(hit);
}

}  // namespace scenes::test
