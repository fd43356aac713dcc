// "SampleScene", the ad test screen: a button for each kind of ad the game shows (the banner, an
// interstitial, a rewarded video), the count of rewarded videos that paid out, and a way back to
// the main menu. A tester reaches it on purpose only: through its splash card or by its name.

#include <string>

#include "ads/sample_scene.hpp"
#include "core/scenes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/scene_link.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildSampleScene(platform::Engine& engine) {
  // The ad manager is one of the run's services; on a run that starts here it is built now.
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "SampleScene");
  screenBackdrop(root);
  label(root, "Title", {460, 900, 1000, 120}, "AD TEST", theme::Type::Title);

  auto& screen = root.addComponent<game::SampleScene>();
  label(root, "RewardCaption", {460, 780, 1000, 70}, "REWARDED VIDEOS WATCHED",
        theme::Type::Caption);
  screen.rewardText = label(root, "RewardText", {760, 640, 400, 130}, "0", theme::Type::Hero);

  // One column in the middle, clear of the banner at the bottom centre.
  button(root, "BtnShowBanner", {610, 470, 700, 120}, "SHOW BANNER", screen, "ShowTestBanner");
  button(root, "BtnShowInterstitial", {610, 320, 700, 120}, "SHOW INTERSTITIAL", screen,
         "ShowInterstitial");
  button(root, "BtnShowRewarded", {610, 170, 700, 120}, "SHOW REWARDED VIDEO", screen,
         "ShowRewarded");

  auto& link = root.addComponent<SceneLink>();
  button(root, "BtnMainMenu", {60, 60, 360, 110}, "MAIN MENU", link, "OpenScene",
         game::sceneName(game::Scenes::MainMenu));
}

}  // namespace scenes
