// "AdTestSplash": the card in front of the ad test screen. It holds the splash routine, which opens
// "SampleScene" 5 seconds after the card starts, and builds the run's services first, so the ad
// manager has its first interstitial and rewarded video loaded by the time the test screen opens.
// The game's own splash screen leads to the main menu instead: a player never lands here.

#include "menus/splash.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildAdTestSplash(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "AdTestSplash");
  screenBackdrop(root);
  label(root, "Title", {460, 560, 1000, 200}, "PARADROP", theme::Type::Hero);
  label(root, "Subtitle", {460, 440, 1000, 100}, "AD TEST", theme::Type::Heading);
  root.addComponent<game::Splash>();
}

}  // namespace scenes
