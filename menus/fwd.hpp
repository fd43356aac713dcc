#pragma once
// Forward declarations of the menu screens, shops and coin-service components (the coin overlay's
// included).

namespace game {
class InappOrRewardedScript;
class CoinsMoveScript;
class CoinObjectDestroyScript;
class RewardedManager;
class Nyx_LevelSelection;
class MissionRewardApi;
class Nyx_SplashScreen;
class Nyx_MainMenu;
class loadingScenScript;
class Splash;
class DontDestroy;
class MainCamScene1;
class MainCamScene2;
class Nyx_PlayerSelection;
class ShopScreen;
class Character_Selection;
class GunSelection;
class CharacterLook;
struct PlayerPrice;
struct PlayerStatistics;
struct PlayerSelectionUI;
struct CharacterSpecs;
struct GunSpecs;
}  // namespace game
