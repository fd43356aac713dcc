#pragma once
// Tiny scenes for the menu tests (not the game's content): the splash screen, the main menu with
// its exit dialog, the loading screen, the mode screen and the five mission screens, the roster,
// both shops, the demonstration scenes and stubs for the scenes they lead to. The coin service and
// the ad manager come from a boot scene, as they live across loads. Each builder leaves handles to
// what it made in the process context, reached through menuScreens().

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class Nyx_SplashScreen;
class Nyx_MainMenu;
class Nyx_LevelSelection;
class Nyx_PlayerSelection;
class Character_Selection;
class GunSelection;
class Nyx_Settings;
}  // namespace game

namespace platform {
class SoundSource;
}

namespace game::test {

inline constexpr std::string_view kMenuBootScene = "MenuBoot";
inline constexpr std::string_view kCharacterShopScene = "CharacterShop";
// A settings panel on an object kept across loads, so it stays registered on later screens.
inline constexpr std::string_view kSettingsBootScene = "SettingsBoot";
inline constexpr std::string_view kSplashAdScene = "SplashAdBoot";
// A mission screen under a name that belongs to no mode.
inline constexpr std::string_view kUnknownMissionScene = "SelectionBonus";
inline constexpr std::string_view kPrivacyAddress = "https://paradrop.example.com/privacy";
inline constexpr int kMissionButtons = 8;
inline constexpr int kRosterSize = 7;
inline constexpr std::array<int, 5> kShopPrices = {0, 100, 200, 300, 400};

struct MenuSetup {
  float splashWaitTime = 2.0f;
  // The mission screens.
  int playableLevels = 8;
  bool useNextButton = false;
  // The mode screen: how many buttons may open, and whether the scene gives modes 2 to 5 open
  // buttons with their price tags hidden (the game's choice) or closed ones with tags.
  int playableModes = 5;
  bool modesOpenInScene = true;
  // Adds a music source and an effect source to the main menu, the mission screens and the
  // roster.
  bool withSounds = false;
};

struct MainMenuScreen {
  platform::Ref<Nyx_MainMenu> menu;
  platform::Ref<platform::SceneObject> exitDialog;
  platform::Ref<platform::ParticleEffect> particle;
};

struct LevelScreen {
  platform::Ref<Nyx_LevelSelection> selection;
  platform::Ref<platform::SceneObject> levels;
  platform::Ref<platform::SceneObject> next;
  std::vector<platform::Ref<platform::SceneObject>> priceTags;
};

struct RosterScreen {
  platform::Ref<Nyx_PlayerSelection> roster;
  platform::Ref<platform::SceneObject> buy;
  platform::Ref<platform::SceneObject> lock;
  platform::Ref<platform::Button> play;
  platform::Ref<platform::Text> price;
  std::array<platform::Ref<platform::Image>, 4> bars;
  platform::Ref<platform::Image> picture;
  std::vector<platform::Ref<platform::SceneObject>> ticks;
  platform::Ref<platform::TweenAnimation> tickAnimation;
};

// Either shop: the buttons, price tag and text, picture and the four bars.
struct ShopHandles {
  platform::Ref<platform::SceneObject> play;
  platform::Ref<platform::SceneObject> buy;
  platform::Ref<platform::SceneObject> priceTag;
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Image> picture;
  std::array<platform::Ref<platform::Image>, 4> bars;
};

struct MenuScreens {
  // The kept settings panel of kSettingsBootScene.
  platform::Ref<Nyx_Settings> settings;
  // The sources of the screen last built (MenuSetup::withSounds).
  platform::Ref<platform::SoundSource> music;
  platform::Ref<platform::SoundSource> effect;
  platform::Ref<Nyx_SplashScreen> splash;
  MainMenuScreen mainMenu;
  LevelScreen level;
  RosterScreen roster;
  platform::Ref<Character_Selection> characterShop;
  platform::Ref<GunSelection> gunShop;
  ShopHandles shop;
  platform::Ref<platform::SceneObject> keeper;
};

MenuScreens& menuScreens();

// Registers every menu scene under its game name (the `Scenes` names at their build index), the
// boot scene, the character shop, the stubs "GamePlay", "SampleScene", "LevelSelection" and the
// demonstration scenes.
void registerMenuScenes(platform::Engine& engine, MenuSetup setup = {});

}  // namespace game::test
