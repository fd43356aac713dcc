/*
 * Gives the shared ShopScreen what it needs to sell guns: list entries turned into Items, a
 * Preferences flag per gun, the stored selection and the scenes behind its buttons. Button
 * handlers with gun names pass straight to the base, which calls back into the overrides here. The
 * newest shop registers itself in onCreate, and _instance() reads that registration.
 */
#include "menus/gun_selection.hpp"

#include "core/ownership.hpp"
#include "core/preferences.hpp"
#include "core/scenes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

// Kept in the engine's context, not in a global, so _instance() finds the shop through the current
// engine.
struct GunShopRegistration {
  platform::Ref<GunSelection> instance;
};

}  // namespace

GunSelection* GunSelection::_instance() {
  return platform::Engine::current().context().get<GunShopRegistration>().instance.get();
}

const platform::OperationTable& GunSelection::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("GunSpecsFunction", &GunSelection::GunSpecsFunction)
        .add("CheckGunStatus", &GunSelection::CheckGunStatus)
        .add("StatusIfNotBuy", &GunSelection::StatusIfNotBuy)
        .add("btnSelectGun", &GunSelection::btnSelectGun)
        .add("BuyGun", &GunSelection::BuyGun)
        .add("GunBoughtFunction", &GunSelection::GunBoughtFunction)
        .add("btn_back", &GunSelection::btn_back)
        .add("Back", &GunSelection::Back)
        .add("btn_exit", &GunSelection::btn_exit)
        .add("LoadLoading", &GunSelection::LoadLoading)
        .add("next", &GunSelection::next)
        .add("rewardedBtnFunction", &GunSelection::rewardedBtnFunction)
        .add("RewardedVideoFunction", &GunSelection::RewardedVideoFunction);
    return t;
  }();
  return table;
}

void GunSelection::onCreate() {
  engine().context().get<GunShopRegistration>().instance = this;
}

// With five entries, ids 0 to 4 succeed, while 5 or -1 returns false and leaves out untouched. The
// Item points at the entry's own GunImage string, so the list must not be resized while the Item
// is used.
bool GunSelection::item(int id, Item& out) const {
  if (id < 0 || id >= static_cast<int>(GunSpecsClass.size()))
    return false;
  const GunSpecs& s = GunSpecsClass[static_cast<std::size_t>(id)];
  out = Item{s.Damage, s.Range, s.Accuracy, s.MagzinSize, &s.GunImage, s.Price};
  return true;
}

// Gun 0 has no flag, so a result of 0 for it says nothing about whether it can be used.
int GunSelection::ownership(int id) const {
  auto prefs = Preferences::Instance();
  switch (id) {
    case 1:
      return prefs->Gun1Unlock();
    case 2:
      return prefs->Gun2Unlock();
    case 3:
      return prefs->Gun3Unlock();
    case 4:
      return prefs->Gun4Unlock();
    default:
      return 0;
  }
}

// Must cover the same ids as ownership(); a gun missing here would be bought without any flag
// being stored.
void GunSelection::setOwnership(int id) {
  auto prefs = Preferences::Instance();
  switch (id) {
    case 1:
      prefs->Gun1Unlock(1);
      break;
    case 2:
      prefs->Gun2Unlock(1);
      break;
    case 3:
      prefs->Gun3Unlock(1);
      break;
    case 4:
      prefs->Gun4Unlock(1);
      break;
    default:
      break;
  }
}

// Asks armedGun() instead of reading GunId back, so the result can differ from what
// storeSelection() last wrote.
int GunSelection::ownedSelection() const {
  return armedGun();
}

void GunSelection::storeSelection(int id) {
  Preferences::Instance()->GunId(id);
}

// btnBack and back name the same scene but carry different flags, so one cannot stand in for the
// other. The table is static because callers receive a reference to it.
const ShopScreen::SceneChanges& GunSelection::sceneChanges() const {
  static const SceneChanges changes{
      .btnBack = {"PlayerSelection", true},
      .back = {"PlayerSelection", false},
      .btnExit = {"MainMenu", false},
      .loadLoading = {kLoadingScene, true},
      .next = {"GamePlay", false},
  };
  return changes;
}

void GunSelection::GunSpecsFunction(int Id) {
  showItem(Id);
}

// The argument is ignored; the base decides which item is checked.
void GunSelection::CheckGunStatus(int /*id*/) {
  checkStatus();
}

void GunSelection::btnSelectGun(int GunId) {
  select(GunId);
}

void GunSelection::BuyGun() {
  buy();
}

void GunSelection::GunBoughtFunction() {
  bought();
}

}  // namespace game
