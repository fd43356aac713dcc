/*
 * Plugs the character shop's data into the shared ShopScreen: items come from CharacterSpecsClass,
 * ownership flags and the stored selection from Preferences, and button destinations from a fixed
 * table. The public character methods only forward to showItem, checkStatus, select, buy and
 * bought, so the shop logic itself stays in the base. onCreate has to run before _instance() can
 * find the shop.
 */
#include "menus/character_selection.hpp"

#include "core/ownership.hpp"
#include "core/preferences.hpp"
#include "core/scenes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

struct CharacterShopRegistration {
  platform::Ref<Character_Selection> instance;
};

}  // namespace

Character_Selection* Character_Selection::_instance() {
  return platform::Engine::current().context().get<CharacterShopRegistration>().instance.get();
}

const platform::OperationTable& Character_Selection::operations() const {
  // Built once, on the first call. The strings are keys separate from the C++ names, so renaming a
  // method does not change its key.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("CharacterSpecsFunction", &Character_Selection::CharacterSpecsFunction)
        .add("CheckCharacterStatus", &Character_Selection::CheckCharacterStatus)
        .add("StatusIfNotBuy", &Character_Selection::StatusIfNotBuy)
        .add("btnSelectCharacter", &Character_Selection::btnSelectCharacter)
        .add("BuyCharacter", &Character_Selection::BuyCharacter)
        .add("CharacterBoughtFunction", &Character_Selection::CharacterBoughtFunction)
        .add("btn_back", &Character_Selection::btn_back)
        .add("Back", &Character_Selection::Back)
        .add("btn_exit", &Character_Selection::btn_exit)
        .add("LoadLoading", &Character_Selection::LoadLoading)
        .add("next", &Character_Selection::next)
        .add("rewardedBtnFunction", &Character_Selection::rewardedBtnFunction)
        .add("RewardedVideoFunction", &Character_Selection::RewardedVideoFunction);
    return t;
  }();
  return table;
}

void Character_Selection::onCreate() {
  engine().context().get<CharacterShopRegistration>().instance = this;
}

// Fills out only on success. The picture is passed as the address of the string inside
// CharacterSpecsClass, so resizing that list while an Item is in use would leave it dangling.
bool Character_Selection::item(int id, Item& out) const {
  if (id < 0 || id >= static_cast<int>(CharacterSpecsClass.size()))
    return false;
  const CharacterSpecs& s = CharacterSpecsClass[static_cast<std::size_t>(id)];
  out = Item{s.Damage, s.Range, s.Accuracy, s.MagzinSize, &s.CharacterImage, s.Price};
  return true;
}

// Ids 1 to 4 have a stored flag each. Id 0 has none and gives 0, just like an unknown id.
int Character_Selection::ownership(int id) const {
  auto prefs = Preferences::Instance();
  switch (id) {
    case 1:
      return prefs->character1Unlock();
    case 2:
      return prefs->character2Unlock();
    case 3:
      return prefs->character3Unlock();
    case 4:
      return prefs->character4Unlock();
    default:
      return 0;
  }
}

// Writes the flag that ownership() reads for the same id, so a new character needs a case in both
// switches. Other ids store nothing.
void Character_Selection::setOwnership(int id) {
  auto prefs = Preferences::Instance();
  switch (id) {
    case 1:
      prefs->character1Unlock(1);
      break;
    case 2:
      prefs->character2Unlock(1);
      break;
    case 3:
      prefs->character3Unlock(1);
      break;
    case 4:
      prefs->character4Unlock(1);
      break;
    default:
      break;
  }
}

// Uses the same wornCharacter() as CharacterLook, so shop and player body resolve the selection
// alike.
int Character_Selection::ownedSelection() const {
  return wornCharacter();
}

void Character_Selection::storeSelection(int id) {
  Preferences::Instance()->CharacterID(id);
}

const ShopScreen::SceneChanges& Character_Selection::sceneChanges() const {
  static const SceneChanges changes{
      .btnBack = {kLoadingScene, true},
      .back = {"MainMenu", false},
      .btnExit = {"GunSelection", false},
      .loadLoading = {"GamePlay", true},
      .next = {"GunSelection", false},
  };
  return changes;
}

void Character_Selection::CharacterSpecsFunction(int Id) {
  showItem(Id);
}

// The id has no effect: checkStatus() takes no argument, so passing another id does not change
// which item is checked.
void Character_Selection::CheckCharacterStatus(int /*id*/) {
  checkStatus();
}

void Character_Selection::btnSelectCharacter(int CharacterID) {
  select(CharacterID);
}

void Character_Selection::BuyCharacter() {
  buy();
}

void Character_Selection::CharacterBoughtFunction() {
  bought();
}

}  // namespace game
