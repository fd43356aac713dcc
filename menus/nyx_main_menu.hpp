#pragma once
// The main menu: the way into mode selection, the gun shop and play; the first-run coin gift;
// the banner and the splash advertisement; the store, rewarded video, rating, more games and
// privacy links; and the exit dialog.

#include <string>
#include <string_view>

#include "core/scenes.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"

namespace game {

inline constexpr std::string_view kNewUserRewardMessage = "New User Reward 50 Coins";
inline constexpr int kNewUserRewardCoins = 50;
inline constexpr double kExitDialogPopSeconds = 0.5;
// Shown when a page could not be opened (no browser, or none the game can start).
inline constexpr std::string_view kCannotOpenPageMessage = "This page cannot be opened here";

class Nyx_MainMenu : public platform::Component {
 public:
  Scenes nextScene = Scenes::ModeSelection;
  platform::Ref<platform::SceneObject> exitDialogBox;
  platform::Ref<platform::ParticleEffect> particle;
  // Opened in the system's browser by Privacy; a setting of the build.
  std::string privacyPolicyAddress;

  void btn_mode();
  void btn_start();
  void btn_weapon();
  void Play();
  void QuitBtnFunction();
  void Exit();
  void RateUs();
  void MoreGames();
  void Privacy();
  void StoreButtonFunction();
  void rewardedBtnFunction();
  void InitGame();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
  // Asks for the splash advertisement on every pass; the ad manager shows it once per run.
  void onGui() override;

 private:
  void giveFirstRunGift();
  // The message on screen when a page was not opened.
  void tellIfNotOpened(bool opened);
  bool reportedNoAdManager_ = false;
};

}  // namespace game
