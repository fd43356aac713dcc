/*
 * Fills the mode screen and the mission screens, which share this one component, and routes their
 * button presses. On start the children of `levelsObject` are looked up by number, bound to an
 * operation by name, and then opened or closed from the saved progress or the mode keys. A press
 * comes back with the button's number: a mode press sets the mode and the scene to open, a mission
 * press records the level, and both end in LoadLevel, directly or through Next. `levelButtons`
 * links the steps, so InitLevelButtons has to fill it before LockLevels reads it.
 */
#include "menus/nyx_level_selection.hpp"

#include <optional>
#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/rewarded_manager.hpp"
#include "menus/screen_services.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"

namespace game {

namespace {

// The mode whose mission screen is called `scene`, or none.
std::optional<int> modeOfScreen(const std::string& scene) {
  // The optional from levelSelectionScene is dereferenced without a test, so each number from
  // `kFirstMode` to `kLastMode` must have a mission screen.
  for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
    if (sceneName(*levelSelectionScene(mode)) == scene)
      return mode;
  }
  return std::nullopt;
}

}  // namespace

int& Nyx_LevelSelection::ModeNum() {
  return modeIndex();
}

const platform::OperationTable& Nyx_LevelSelection::operations() const {
  // Built on the first call and shared by all instances. InitLevelButtons binds "ChangeNextScene"
  // and "PlayLevel" by these strings, so renaming an entry here means changing the binding too.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("functionForModeSelect", &Nyx_LevelSelection::functionForModeSelect)
        .add("InitGame", &Nyx_LevelSelection::InitGame)
        .add("InitLevelSelection", &Nyx_LevelSelection::InitLevelSelection)
        .add("InitLevelButtons", &Nyx_LevelSelection::InitLevelButtons)
        .add("LockLevels", &Nyx_LevelSelection::LockLevels)
        .add("ChangeNextScene", &Nyx_LevelSelection::ChangeNextScene)
        .add("PlayLevel", &Nyx_LevelSelection::PlayLevel)
        .add("LoadLevel", &Nyx_LevelSelection::LoadLevel)
        .add("Next", &Nyx_LevelSelection::Next)
        .add("Back", &Nyx_LevelSelection::Back)
        .add("BackModesFunction", &Nyx_LevelSelection::BackModesFunction)
        .add("btn_select", &Nyx_LevelSelection::btn_select)
        .add("btn_exit", &Nyx_LevelSelection::btn_exit)
        .add("RewardedVideoFunction", &Nyx_LevelSelection::RewardedVideoFunction)
        .add("BuyModebtnFunction", &Nyx_LevelSelection::BuyModebtnFunction);
    return t;
  }();
  return table;
}

void Nyx_LevelSelection::onStart() {
  resumeGameTime(*this);
  InitGame();
  reapplySoundSettings(engine());
  InitLevelSelection();
}

// The back key loads `previousScene` at once, while BackModesFunction fades to the same scene.
void Nyx_LevelSelection::onUpdate() {
  if (backKeyPressedOnAndroid(*this))
    loadSceneNow(*this, sceneName(previousScene));
}

void Nyx_LevelSelection::functionForModeSelect(int a) {
  ModeNum() = a;
}

void Nyx_LevelSelection::InitGame() {
  initGameOnce(engine());
}

void Nyx_LevelSelection::InitLevelSelection() {
  if (nextButton)
    nextButton->setActive(useNextButton);
  else if (useNextButton)
    log().error("Nyx_LevelSelection.nextButton is not set; missions cannot be started");
  // Without the clear, a second call would append to the old entries, and entry i would no longer
  // be the button named i + 1.
  levelButtons.clear();
  InitLevelButtons();
  LockLevels();
}

void Nyx_LevelSelection::InitLevelButtons() {
  if (!levelsObject) {
    log().error("Nyx_LevelSelection.levelsObject is not set; the screen has no buttons");
    return;
  }
  // Decided once: a button of the mode screen chooses a mode, any other screen's a mission.
  const bool modeScreen = scenes().activeSceneName() == sceneName(Scenes::ModeSelection);
  const std::size_t n = levelsObject->childCount();
  for (std::size_t i = 0; i < n; ++i) {
    const int number = static_cast<int>(i) + 1;
    // Children are found by name and not by position, so their order under `levelsObject` does not
    // matter.
    platform::SceneObject* child = levelsObject->findChild(std::to_string(number));
    platform::Button* button = child ? child->getComponent<platform::Button>() : nullptr;
    // A missing button still takes a null entry, which keeps the numbering intact: with three
    // children but none named "2", the list is button 1, null, button 3. The locking loops test
    // for null because of this.
    levelButtons.emplace_back(button);
    if (button == nullptr) {
      log().error("Nyx_LevelSelection.levelsObject has no button named \"" +
                  std::to_string(number) + "\"; that entry stays closed");
      continue;
    }
    // The number travels as the operation's argument, so button "3" calls PlayLevel(3) on a
    // mission screen and ChangeNextScene(3) on the mode screen.
    button->onClick().bind(platform::Binding{platform::Ref<platform::Component>(this),
                                             modeScreen ? "ChangeNextScene" : "PlayLevel",
                                             platform::OpArg(number)});
    if (buttonClick)
      button->setClickSound(buttonClick);
  }
}

void Nyx_LevelSelection::LockLevels() {
  if (locked)
    lockMissions();
  else
    lockModes();
}

// `count` is the number of open missions. It stays 0, closing every button, when the active scene
// belongs to no mode; without a save record it also stays 0 unless the unlock preference raises it
// to `playableLevels`.
void Nyx_LevelSelection::lockMissions() {
  int count = 0;
  const std::optional<int> mode = modeOfScreen(scenes().activeSceneName());
  auto& saved = Nyx_SaveData::Instance();
  if (mode && saved)
    count = *unlockedLevels(*saved, *mode);
  // The cash screen's unlock opens every mission of every mode.
  if (mode && Preferences::Instance()->LevelUnlock() >= kAllLevelsUnlocked)
    count = playableLevels;
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    platform::Button* button = levelButtons[i].get();
    if (button == nullptr)
      continue;
    const int index = static_cast<int>(i);
    // `index` starts at 0 and `count` is a quantity, so a count of 3 opens indexes 0 to 2, the
    // buttons "1" to "3". The second test caps a count larger than `playableLevels`: 12 saved
    // missions with 10 playable open only 10.
    const bool open = index < count && index < playableLevels;
    button->setInteractable(open);
    if (platform::SceneObject* first = button->object().child(0))
      first->setActive(open);
  }
}

// Closes the buttons from `playableLevels` on and opens those whose key value is 1. A button
// between these cases is not touched and keeps the state it already had.
void Nyx_LevelSelection::lockModes() {
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    const int index = static_cast<int>(i);
    platform::Button* button = levelButtons[i].get();
    if (index >= playableLevels) {
      if (button != nullptr)
        button->setInteractable(false);
      continue;
    }
    // The free mode is always open.
    if (platform::Button* first = levelButtons.front().get())
      first->setInteractable(true);
    // The zero-based index itself is the key digit, so button "3" is checked with modeKeyValue(2).
    // The range tests come first, so modeKeyValue is not called with a digit outside the range.
    if (index < kFirstModeKeyDigit || index > kLastModeKeyDigit || modeKeyValue(index) != 1)
      continue;
    if (button != nullptr)
      button->setInteractable(true);
    // `priceButtons` may be shorter than the button list, hence the size test before the lookup.
    if (i < priceButtons.size() && priceButtons[i])
      priceButtons[i]->setActive(false);
  }
}

void Nyx_LevelSelection::ChangeNextScene(int sceneIndex) {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  run.freePlay = false;
  if (std::optional<Scenes> screen = levelSelectionScene(sceneIndex)) {
    // Two different scenes are set here: this component's `nextScene` is the mission screen that
    // LoadLevel opens now, while the run state's `nextScene` is set to the gameplay scene.
    nextScene = *screen;
    run.nextScene = Scenes::GamePlay;
    setModeNumber(sceneIndex);
  }
  LoadLevel();
}

void Nyx_LevelSelection::PlayLevel(int level) {
  // Recorded before the branch, so the level is in place whether LoadLevel runs now or later from
  // Next.
  Nyx_GameManager::Instance().currentLevel = level;
  if (!useNextButton) {
    LoadLevel();
    return;
  }
  platform::Button* next = nextButton ? nextButton->getComponent<platform::Button>() : nullptr;
  if (next == nullptr) {
    log().error("Nyx_LevelSelection.nextButton carries no button; the mission cannot be started");
    return;
  }
  // `level` counts from 1, unlike the indexes in lockMissions, so the limit itself is included:
  // with 10 playable levels, level 10 enables Next and level 11 disables it.
  next->setInteractable(playableLevels >= level);
}

void Nyx_LevelSelection::LoadLevel() {
  Nyx_GameManager::Instance().sessionStatus = true;
  startRoutine(StartLoading());
}

platform::Routine Nyx_LevelSelection::StartLoading() {
  co_await platform::seconds(0.0);
  // `nextScene` is read after the wait, so the fade goes to whatever it holds at that moment.
  fadeToScene(*this, sceneName(nextScene));
}

void Nyx_LevelSelection::Next() {
  LoadLevel();
}

// The target is fixed to the mode screen here; BackModesFunction follows the `previousScene`
// configured for the scene.
void Nyx_LevelSelection::Back() {
  fadeToScene(*this, sceneName(Scenes::ModeSelection));
}

void Nyx_LevelSelection::BackModesFunction() {
  fadeToScene(*this, sceneName(previousScene));
}

void Nyx_LevelSelection::btn_select() {
  loadSceneNow(*this, sceneName(Scenes::SelectionSimple));
}

void Nyx_LevelSelection::btn_exit() {
  loadSceneNow(*this, sceneName(Scenes::MainMenu));
}

void Nyx_LevelSelection::RewardedVideoFunction() {
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the rewarded-video button"))
    coins->RewardedbtnFunction();
}

void Nyx_LevelSelection::BuyModebtnFunction(int /*a*/) {
  // Modes are not sold: every mode is open from the start (see the mode screen's scene).
}

}  // namespace game
