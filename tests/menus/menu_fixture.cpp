/*
 * Builds small menu scenes for the tests, each from code that runs when its scene loads rather
 * than when it is registered. registerMenuScenes hands the scene manager one closure per scene; on
 * load the closure calls a builder, which creates a canvas, adds the screen's component, wires
 * buttons to its operations by name and records handles in menuScreens(). The larger builders
 * first reset their own handle struct. The mode and mission screens share one struct and the two
 * shops another, so those handles describe whichever was built last.
 */
#include "tests/menus/menu_fixture.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/game_modes.hpp"
#include "core/scenes.hpp"
#include "menus/character_selection.hpp"
#include "menus/dont_destroy.hpp"
#include "menus/gun_selection.hpp"
#include "menus/loading_scen_script.hpp"
#include "menus/main_cam_scene1.hpp"
#include "menus/main_cam_scene2.hpp"
#include "menus/nyx_level_selection.hpp"
#include "menus/nyx_main_menu.hpp"
#include "menus/nyx_player_selection.hpp"
#include "menus/nyx_splash_screen.hpp"
#include "menus/splash.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "settings/nyx_settings.hpp"
#include "tests/fixtures/gameplay_fixture.hpp"
#include "tests/settings/settings_fixture.hpp"

namespace game::test {

namespace {

using platform::Binding;
using platform::Ref;
using platform::SceneObject;

// The root's name becomes the first part of the path by which a test presses a button, as in
// "Roster/Buy", so renaming a root breaks those presses.
SceneObject& canvas(platform::Engine& engine, std::string name) {
  SceneObject& root = engine.createObject(std::move(name));
  root.addComponent<platform::Canvas>();
  return root;
}

// The button sits under parent, but the click runs on target, which may be on another object. The
// operation is looked up by its text, so a misspelt name still compiles. The argument travels with
// the binding: "Select3" of the roster is bound to btnSelectPlayer with 3.
platform::Button& addButton(SceneObject& parent, std::string name, platform::Component& target,
                            std::string operation, platform::OpArg argument = {}) {
  auto& button = parent.createChild(std::move(name)).addComponent<platform::Button>();
  button.onClick().bind(
      Binding{Ref<platform::Component>(target), std::move(operation), std::move(argument)});
  return button;
}

// Callers rely on the order of the result. The roster takes 0 to 3 as stamina, batch, aim and
// experience; a shop takes them as damage, range, accuracy and magazine size.
std::array<Ref<platform::Image>, 4> bars(SceneObject& parent) {
  std::array<Ref<platform::Image>, 4> out;
  const char* names[] = {"Bar1", "Bar2", "Bar3", "Bar4"};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = parent.createChild(names[i]).addComponent<platform::Image>();
  return out;
}

// A music loop and an effect of the screen's own.
void addSounds(platform::Engine& engine) {
  // These two handles lie outside the structs that the builders reset, so they change only when a
  // screen is built with sounds. A screen built without them leaves the earlier handles in place.
  MenuScreens& screens = menuScreens();
  auto& music = engine.createObject("Music").addComponent<platform::SoundSource>();
  music.setClip("music loop");
  music.setLoop(true);
  screens.music = music;
  auto& effect = engine.createObject("Effect").addComponent<platform::SoundSource>();
  effect.setClip("click");
  screens.effect = effect;
}

void buildMainMenu(platform::Engine& engine, const MenuSetup& setup) {
  MainMenuScreen& handles = menuScreens().mainMenu;
  handles = MainMenuScreen{};
  SceneObject& root = canvas(engine, "Menu");
  auto& menu = root.addComponent<Nyx_MainMenu>();
  handles.menu = menu;
  menu.nextScene = Scenes::ModeSelection;
  menu.privacyPolicyAddress = std::string(kPrivacyAddress);
  SceneObject& dialog = root.createChild("ExitDialog");
  // The dialog starts hidden with its button inside it, so the button's path is
  // Menu/ExitDialog/BtnYes and it shows only together with the dialog.
  dialog.setActive(false);
  handles.exitDialog = dialog;
  menu.exitDialogBox = dialog;
  addButton(dialog, "BtnYes", menu, "Exit");
  auto& particle = root.createChild("PlayEffect").addComponent<platform::ParticleEffect>();
  particle.setPlayOnAwake(false);
  handles.particle = particle;
  menu.particle = particle;
  // One button per operation, named after it: "Btn_Play" runs "Play". Adding an operation to this
  // list is enough to make it pressable.
  for (const char* op : {"btn_mode", "btn_start", "btn_weapon", "Play", "QuitBtnFunction", "RateUs",
                         "MoreGames", "Privacy", "StoreButtonFunction", "rewardedBtnFunction"}) {
    addButton(root, std::string("Btn_") + op, menu, op);
  }
  if (setup.withSounds)
    addSounds(engine);
}

void buildModeScreen(platform::Engine& engine, const MenuSetup& setup) {
  LevelScreen& handles = menuScreens().level;
  // priceTags is appended to below. Without this reset, a second load would leave the old tags in
  // front and shift the index of every new one.
  handles = LevelScreen{};
  SceneObject& root = canvas(engine, "Modes");
  auto& selection = root.addComponent<Nyx_LevelSelection>();
  handles.selection = selection;
  selection.locked = false;
  selection.previousScene = Scenes::MainMenu;
  selection.playableLevels = setup.playableModes;
  SceneObject& levels = root.createChild("Levels");
  handles.levels = levels;
  selection.levelsObject = levels;
  for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
    // Each mode button also hands the gameplay scene its mode index, mode - 1.
    auto& button =
        addButton(levels, std::to_string(mode), selection, "functionForModeSelect", mode - 1);
    // Mode 1 is open whatever the setup says, and a tag shows exactly when its button is closed.
    // With modesOpenInScene false, mode 1 is interactable with Price1 hidden, while mode 2 is
    // closed with Price2 on show at 2000. Tags hang from the root, so Levels holds nothing but the
    // mode buttons.
    const bool open = mode == kFirstMode || setup.modesOpenInScene;
    button.setInteractable(open);
    SceneObject& tag = root.createChild("Price" + std::to_string(mode));
    tag.setActive(!open);
    // The handles and the component's lists grow in step, so with mode 1 as the first mode, index
    // 0 is mode 1 in all three.
    handles.priceTags.emplace_back(tag);
    selection.priceButtons.emplace_back(tag);
    selection.priceClass.push_back(PlayerPrice{mode * 1000});
  }
  addButton(root, "BtnBack", selection, "BackModesFunction");
  addButton(root, "BtnBuy", selection, "BuyModebtnFunction", 2);
}

// Serves the mission screen of every mode as well as the one whose name belongs to no mode.
// Nothing built here differs between them, so only the name and index of the scene tell them
// apart.
void buildMissionScreen(platform::Engine& engine, const MenuSetup& setup) {
  LevelScreen& handles = menuScreens().level;
  handles = LevelScreen{};
  SceneObject& root = canvas(engine, "Missions");
  auto& selection = root.addComponent<Nyx_LevelSelection>();
  handles.selection = selection;
  selection.locked = true;
  selection.useNextButton = setup.useNextButton;
  selection.playableLevels = setup.playableLevels;
  selection.nextScene = Scenes::PlayerSelection;
  selection.previousScene = Scenes::ModeSelection;
  auto& click = root.createChild("Click").addComponent<platform::SoundSource>();
  click.setClip("click");
  // Silent on load, so a click is heard only when something plays it. This source exists even when
  // the setup asks for no sounds, apart from the pair addSounds creates.
  click.setPlayOnAwake(false);
  selection.buttonClick = click;
  SceneObject& levels = root.createChild("Levels");
  handles.levels = levels;
  selection.levelsObject = levels;
  // Created in reverse so the buttons are found by name, not by position.
  for (int number = kMissionButtons; number >= 1; --number) {
    SceneObject& button = levels.createChild(std::to_string(number));
    // No operation is bound here, unlike on the mode buttons, and "Number" is a bare child without
    // a text component.
    button.addComponent<platform::Button>();
    button.createChild("Number");
  }
  // Made without addButton, because the handle and nextButton take the scene object while
  // addButton returns the Button on it.
  SceneObject& next = root.createChild("Next");
  next.addComponent<platform::Button>().onClick().bind(
      Binding{Ref<platform::Component>(selection), "Next"});
  handles.next = next;
  selection.nextButton = next;
  addButton(root, "BtnBack", selection, "Back");
  addButton(root, "BtnSelect", selection, "btn_select");
  addButton(root, "BtnExit", selection, "btn_exit");
  if (setup.withSounds)
    addSounds(engine);
}

void buildRoster(platform::Engine& engine, const MenuSetup& setup) {
  RosterScreen& handles = menuScreens().roster;
  handles = RosterScreen{};
  SceneObject& root = canvas(engine, "Roster");
  auto& roster = root.addComponent<Nyx_PlayerSelection>();
  handles.roster = roster;
  roster.previousScene = Scenes::MainMenu;
  for (int i = 0; i < kRosterSize; ++i) {
    PlayerStatistics player;
    player.playerName = "Player " + std::to_string(i);
    // The figures follow the index so that a test can predict them, and stay between 0 and 1 to
    // suit a bar's fill. Player 3 gets stamina 0.4, batch 0.2, aim 0.6, experience 0.5 and a price
    // of 300. Player 0 costs nothing, and the last one, player 6, costs 600.
    player.Stamina = 0.1f * static_cast<float>(i + 1);
    player.Batch = 0.05f * static_cast<float>(i + 1);
    player.Aim = 0.9f - 0.1f * static_cast<float>(i);
    player.Experience = 0.5f;
    player.playerImage = "player-" + std::to_string(i);
    player.coinsRequired = 100 * i;
    roster.players.push_back(player);
  }
  PlayerSelectionUI& ui = roster.playerSelectionUI;
  SceneObject& buy = root.createChild("Buy");
  buy.addComponent<platform::Button>().onClick().bind(
      Binding{Ref<platform::Component>(roster), "PurchasePlayer"});
  // The assignment runs from right to left: the handle is set first and the component's field
  // copies it. Test and roster therefore look at the same object, here and in the chained lines
  // below.
  ui.purchaseButton = handles.buy = buy;
  ui.lockIcon = handles.lock = root.createChild("Lock");
  auto& play = root.createChild("Play").addComponent<platform::Button>();
  play.onClick().bind(Binding{Ref<platform::Component>(roster), "PlayLevel"});
  ui.playButton = handles.play = play;
  ui.playerCoinsRequiredText = handles.price =
      root.createChild("Price").addComponent<platform::Text>();
  handles.bars = bars(root);
  ui.staminaBar = handles.bars[0];
  ui.batchBar = handles.bars[1];
  ui.aimBar = handles.bars[2];
  ui.experienceBar = handles.bars[3];
  roster.playerImage = handles.picture =
      root.createChild("Picture").addComponent<platform::Image>();
  // The marks sit under one strip that carries their pop animation.
  SceneObject& strip = root.createChild("Ticks");
  auto& pop = strip.addComponent<platform::TweenAnimation>();
  pop.kind = platform::TweenKind::PunchScale;
  pop.to = platform::Vec3(0.2f);
  pop.duration = 0.3f;
  // Loading the scene does not start the pop by itself; it plays when something asks for it.
  pop.autoPlay = false;
  handles.tickAnimation = pop;
  for (int i = 0; i < kRosterSize; ++i) {
    SceneObject& tick = strip.createChild("Tick" + std::to_string(i));
    // Only the mark of player 0 is on at the start; the others wait until a selection changes
    // them.
    tick.setActive(i == 0);
    handles.ticks.emplace_back(tick);
    roster.Tick.emplace_back(tick);
    addButton(root, "Select" + std::to_string(i), roster, "btnSelectPlayer", i);
  }
  addButton(root, "BtnBack", roster, "Back");
  if (setup.withSounds)
    addSounds(engine);
}

// Works for both shops because they share field names such as PlayButton and Damage. Specs is
// filled by position, so it has to list four floats, the picture name and the price in that order;
// swapping two of its floats would still compile and put wrong values on the bars.
template <class Shop, class Specs>
void buildShop(platform::Engine& engine, std::string rootName, std::string selectOp,
               std::string buyOp) {
  ShopHandles& handles = menuScreens().shop;
  handles = ShopHandles{};
  SceneObject& root = canvas(engine, std::move(rootName));
  auto& shop = root.addComponent<Shop>();
  std::vector<Specs> items;
  for (std::size_t i = 0; i < kShopPrices.size(); ++i) {
    // For item 2, f is 0.6, which gives 0.6, 0.3, 0.7, 0.15, "item-2" and a price of 200. The last
    // item reaches f = 1.0, so a sixth price would push the first figure above 1.
    const float f = 0.2f * static_cast<float>(i + 1);
    items.push_back(
        Specs{f, f / 2, 1.0f - f / 2, f / 4, "item-" + std::to_string(i), kShopPrices[i]});
  }
  // Play and Buy are plain holders with the real button as a child, so a press needs the longer
  // path, such as GunShop/Play/BtnPlay. Hiding the holder hides the button with it.
  SceneObject& play = root.createChild("Play");
  addButton(play, "BtnPlay", shop, "next");
  handles.play = play;
  shop.PlayButton = play;
  SceneObject& buy = root.createChild("Buy");
  addButton(buy, "BtnBuy", shop, buyOp);
  handles.buy = buy;
  shop.BuyButton = buy;
  // Only the text inside the tag is passed to the shop component; the tag itself is known to the
  // handles alone.
  SceneObject& tag = root.createChild("PriceTag");
  handles.priceTag = tag;
  handles.price = tag.createChild("PriceText").addComponent<platform::Text>();
  handles.picture = root.createChild("Picture").addComponent<platform::Image>();
  handles.bars = bars(root);
  shop.Damage = handles.bars[0];
  shop.Range = handles.bars[1];
  shop.Accuracy = handles.bars[2];
  shop.MagzinSize = handles.bars[3];
  for (std::size_t i = 0; i < kShopPrices.size(); ++i)
    addButton(root, "Select" + std::to_string(i), shop, selectOp, static_cast<int>(i));
  // "next" is bound a second time here, directly under the root, so it has a button that does not
  // depend on the Play holder being shown.
  for (const char* op : {"btn_back", "Back", "btn_exit", "LoadLoading", "next"})
    addButton(root, std::string("Btn_") + op, shop, op);
  // The branch not taken is never instantiated, so each one may use fields that only its own shop
  // class has. With a plain if, both would have to compile for both classes.
  if constexpr (std::is_same_v<Shop, Character_Selection>) {
    shop.CharacterSpecsClass = items;
    shop.CharacterPrice = handles.price;
    shop.CharacterImage = handles.picture;
    menuScreens().characterShop = shop;
  } else {
    shop.GunSpecsClass = items;
    shop.GunPrice = handles.price;
    shop.GunImage = handles.picture;
    menuScreens().gunShop = shop;
  }
}

// The closure keeps the view, not a copy of the text, and reads it when the scene loads. The name
// must therefore outlive the registration, as literals and the constants used below do; a view of
// a temporary string would dangle.
void stub(platform::SceneManager& scenes, std::string_view name, int index) {
  scenes.registerScene(std::string(name), index, [name](platform::Engine& e) {
    e.createObject("Stub " + std::string(name));
  });
}

}  // namespace

// The struct is looked up through the current engine on each call. Fetch it again after a relaunch
// instead of holding on to the reference.
MenuScreens& menuScreens() {
  return platform::Engine::current().context().get<MenuScreens>();
}

// Nothing is built yet. Each closure that needs the setup keeps its own copy, so changing a
// MenuSetup afterwards has no effect until scenes are registered again with it. Scenes without an
// entry in the Scenes enum take the indices 30 to 39, each used once; a new one needs a free
// index.
void registerMenuScenes(platform::Engine& engine, MenuSetup setup) {
  platform::SceneManager& scenes = engine.scenes();
  scenes.registerScene(std::string(kMenuBootScene), 30, [](platform::Engine& e) {
    buildAdManager(e, AdSettings{});
    buildCoinService(e);
  });
  scenes.registerScene("SplashScreen", static_cast<int>(Scenes::SplashScreen),
                       [setup](platform::Engine& e) {
                         auto& splash = e.createObject("Splash").addComponent<Nyx_SplashScreen>();
                         splash.waitTime = setup.splashWaitTime;
                         menuScreens().splash = splash;
                       });
  scenes.registerScene("MainMenu", static_cast<int>(Scenes::MainMenu),
                       [setup](platform::Engine& e) { buildMainMenu(e, setup); });
  scenes.registerScene("ModeSelection", static_cast<int>(Scenes::ModeSelection),
                       [setup](platform::Engine& e) { buildModeScreen(e, setup); });
  for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
    // The result is dereferenced unchecked, so levelSelectionScene must have a screen for every
    // mode from kFirstMode to kLastMode.
    const Scenes screen = *levelSelectionScene(mode);
    scenes.registerScene(sceneName(screen), static_cast<int>(screen),
                         [setup](platform::Engine& e) { buildMissionScreen(e, setup); });
  }
  scenes.registerScene(std::string(kUnknownMissionScene), 38,
                       [setup](platform::Engine& e) { buildMissionScreen(e, setup); });
  scenes.registerScene("PlayerSelection", static_cast<int>(Scenes::PlayerSelection),
                       [setup](platform::Engine& e) { buildRoster(e, setup); });
  scenes.registerScene("GunSelection", static_cast<int>(Scenes::GunSelection),
                       [](platform::Engine& e) {
                         buildShop<GunSelection, GunSpecs>(e, "GunShop", "btnSelectGun", "BuyGun");
                       });
  // The local struct only carries handles out of buildSettingsPanel and ends with the closure. The
  // panel lives on in its scene object, which DontDestroy keeps when the next scene loads, and the
  // copied handle still reaches it.
  scenes.registerScene(std::string(kSettingsBootScene), 39, [](platform::Engine& e) {
    SettingsPanel panel;
    buildSettingsPanel(e, panel);
    panel.panel->object().addComponent<DontDestroy>();
    menuScreens().settings = panel.panel;
  });
  scenes.registerScene(std::string(kCharacterShopScene), 31, [](platform::Engine& e) {
    buildShop<Character_Selection, CharacterSpecs>(e, "CharacterShop", "btnSelectCharacter",
                                                   "BuyCharacter");
  });
  scenes.registerScene(std::string(kLoadingScene), 32, [](platform::Engine& e) {
    e.createObject("Loading").addComponent<loadingScenScript>();
  });
  scenes.registerScene(std::string(kSplashAdScene), 33, [](platform::Engine& e) {
    e.createObject("AdSplash").addComponent<Splash>();
    // Only the parent carries DontDestroy. The child has no such component, so its survival
    // depends on its parent.
    SceneObject& keeper = e.createObject("Keeper");
    keeper.addComponent<DontDestroy>();
    keeper.createChild("KeptChild");
    menuScreens().keeper = keeper;
  });
  scenes.registerScene(std::string(kDemoScene1), 34, [](platform::Engine& e) {
    SceneObject& root = canvas(e, "Scene1");
    root.addComponent<platform::Camera>();
    addButton(root, "BtnOpen", root.addComponent<MainCamScene1>(), "OpenScene2Button");
  });
  scenes.registerScene(std::string(kDemoScene2), 35, [](platform::Engine& e) {
    SceneObject& root = canvas(e, "Scene2");
    root.addComponent<platform::Camera>();
    addButton(root, "BtnOpen", root.addComponent<MainCamScene2>(), "OpenScene1Button");
  });
  stub(scenes, "GamePlay", static_cast<int>(Scenes::GamePlay));
  stub(scenes, kSampleScene, 36);
  stub(scenes, kLevelSelectionScene, 37);
}

}  // namespace game::test
