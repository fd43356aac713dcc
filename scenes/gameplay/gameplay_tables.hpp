#pragma once
// The gameplay scene's own values, as a designer sets them: the soldiers each mode sends, the
// briefing of each mode, and the helicopter intro's framings and drop. What the guns do in the
// hands is in scenes/common/armory.hpp, with the shop that sells them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ai/enemy_kind.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "scenes/common/content_sizes.hpp"

namespace scenes {

inline constexpr int kGameplayModes = 5;
inline constexpr int kEnemyKindsPerMode = 2;
inline constexpr int kCharacters = kShopItems;

// The two kinds of soldier of mode index m (0 free ... 4 expert): a rifleman and a scout; the
// later modes hit surer and harder, fire faster, react sooner and take more.
const std::array<platform::EnemyKind, kEnemyKindsPerMode>& enemyKinds(int modeIndex);

// The uniform of each character of the character shop, as the player wears it in a mission.
platform::Color characterUniform(int character);

// The sky behind each battlefield (the snowfield's is overcast).
platform::Color skyColor(int modeIndex);

// The line the mission panel shows for mode index m.
std::string_view briefing(int modeIndex);

// How each gun of the gun shop (in its order) looks down its sights: the view's magnification
// while aiming, and whether it has a scope (the sniper's: its view shows the scope then).
struct GunSights {
  float zoom;
  bool scope;
};
const std::array<GunSights, kShopItems>& gunSights();

// The tutorial lines the story mission shows once the player has control.
std::vector<std::string> tutorialLines();

// The intro's camera framings inside the helicopter (local to it) and the drop.
struct IntroFraming {
  platform::Vec3 position;
  platform::Vec3 eulerDegrees;
};
inline constexpr std::array<IntroFraming, 3> kIntroFramings = {{
    {{0.6f, 1.75f, -2.45f}, {14.0f, -18.0f, 0.0f}},  // 1: the cabin from the tail
    {{0.45f, 1.5f, 0.6f}, {4.0f, -122.0f, 0.0f}},    // 2: the agent's face
    {{-0.55f, 1.55f, 0.4f}, {6.0f, 90.0f, 0.0f}},    // 3: the door
}};
// The skydiver leaves this high above the landing zone; the parachute opens by itself at
// kParachuteZoneHeight if the player has not opened it, and the screen fades at kFadeZoneHeight.
inline constexpr float kDropHeight = 140.0f;
inline constexpr float kParachuteZoneHeight = 24.0f;
inline constexpr float kFadeZoneHeight = 12.0f;
// Air drag of the falling body before the parachute opens.
inline constexpr float kFreeFallDrag = 0.15f;

}  // namespace scenes
