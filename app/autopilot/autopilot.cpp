#include "app/autopilot/autopilot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/driver/widget_lookup.hpp"
#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/preferences.hpp"
#include "core/scenes.hpp"
#include "menus/nyx_player_selection.hpp"
#include "mission/mission_progress.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "scenes/common/content_sizes.hpp"

namespace app {

namespace {

using scenes::kRosterPlayers;
using scenes::kShopItems;
// How long a rewarded video may take to pay before the bot moves on (unscaled seconds).
constexpr double kRewardWaitSeconds = 10.0;
constexpr double kMessageTapGap = 0.5;
constexpr double kGlanceSeconds = 0.1;
// A campaign replays a lost mission, but not for ever.
constexpr int kTriesPerMission = 5;
// Below this many spare coins nothing in the character shop is affordable anyway.
constexpr int kCharacterVisitCoins = 200;
// The buttons of a mission's panels, each list in the order the bot prefers them.
const std::vector<std::string> kAgain = {"btn_Replay", "btn_MainMenu"};
const std::vector<std::string> kOnwards = {"btn_Next", "btn_MainMenu"};
const std::vector<std::string> kHome = {"btn_MainMenu"};

std::string sceneOf(game::Scenes scene) {
  return game::sceneName(scene);
}

// The price a label shows, or nothing when it shows no number.
std::optional<int> priceIn(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

}  // namespace

std::string missionLine(const MissionResult& r) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
  return "mission mode=" + std::to_string(r.mode) + " level=" + std::to_string(r.level) +
         " result=" + (r.won ? "won" : "lost") + " time=" + seconds +
         " kills=" + std::to_string(r.kills) + " headshots=" + std::to_string(r.headShots) +
         " coins=" + std::to_string(r.coins);
}

Autopilot::Autopilot(platform::Engine& engine, AutopilotOptions options, std::ostream& out,
                     std::ostream& err)
    : engine_(engine),
      options_(options),
      out_(out),
      err_(err),
      fight_(engine, pilotProfile(options_.pilot).value_or(PilotProfile{.name = kPerfectPilot})) {
  (void)engine_.system<platform::UiSystem>();
  (void)engine_.system<platform::Input>();
  scheduler_.start(campaign());
}

bool Autopilot::beforeFrame() {
  return scheduler_.beforeFrame();
}

int Autopilot::exitCode() const {
  if (stuck_ || !finished() || results_.empty())
    return 1;
  for (const MissionResult& r : results_) {
    if (!r.won)
      return 1;
  }
  return 0;
}

// ---- reading the screen ----------------------------------------------------------------------

bool Autopilot::pressable(std::string_view name) const {
  return pressPointNamed(engine_.system<platform::UiSystem>(), name).at.has_value();
}

bool Autopilot::tapNamed(std::string_view name) {
  const PressPoint point = pressPointNamed(engine_.system<platform::UiSystem>(), name);
  if (point.at)
    engine_.system<platform::Input>().tap(*point.at);
  return point.at.has_value();
}

std::string Autopilot::textOf(std::string_view name) const {
  for (const platform::UiDrawItem& item : drawnNamed(engine_.system<platform::UiSystem>(), name)) {
    if (item.alpha > 0.0f)
      return widgetText(*item.widget);
  }
  return {};
}

float Autopilot::fillOf(std::string_view name) const {
  for (const platform::UiDrawItem& item : drawnNamed(engine_.system<platform::UiSystem>(), name)) {
    if (auto* bar = dynamic_cast<const platform::Image*>(item.widget))
      return bar->fillAmount();
  }
  return 0.0f;
}

std::string Autopilot::activeScene() const {
  return engine_.scenes().activeSceneName();
}

int Autopilot::coins() const {
  return game::Preferences::Instance()->Coins();
}

double Autopilot::now() const {
  return engine_.time().unscaledTime();
}

void Autopilot::giveUp(const std::string& why) {
  if (stuck_)
    return;
  stuck_ = true;
  fight_.release();
  err_ << "autopilot: gave up on " << activeScene() << ": " << why << '\n';
}

BotScheduler::Wait Autopilot::looking(std::function<bool()> condition) {
  // A glance every tenth of a second, as a player's eye does, not at every frame of a wait.
  return scheduler_.until([this, condition = std::move(condition), next = now()]() mutable {
    if (now() < next)
      return false;
    next = now() + kGlanceSeconds;
    return condition();
  });
}

// ---- steps -----------------------------------------------------------------------------------

void Autopilot::closeMessage() {
  // One tap, then time for the panel to close: a second tap could land on what lies under it.
  if (now() < nextMessageTap_ || !tapNamed("BtnOk"))
    return;
  nextMessageTap_ = now() + kMessageTapGap;
}

BotTask Autopilot::waitScene(std::string name) {
  const double deadline = now() + options_.screenSeconds;
  co_await looking([&] {
    // A message (a gift, a purchase) may sit over a screen that leads on by itself.
    closeMessage();
    return activeScene() == name || now() > deadline;
  });
  if (activeScene() != name)
    giveUp("waited " + std::to_string(static_cast<int>(options_.screenSeconds)) +
           " s for the scene " + name);
}

BotTask Autopilot::waitPressable(std::string name, double seconds, bool& found) {
  const double deadline = now() + seconds;
  co_await looking([&] {
    if (name != "BtnOk" && !pressable(name))
      closeMessage();
    return pressable(name) || now() > deadline;
  });
  found = pressable(name);
}

BotTask Autopilot::press(std::string name) {
  if (stuck_)
    co_return;
  bool found = false;
  co_await waitPressable(name, options_.screenSeconds, found);
  if (!found || !tapNamed(name)) {
    giveUp("could not press " + name + ": " +
           pressPointNamed(engine_.system<platform::UiSystem>(), name).error);
    co_return;
  }
  // The tap lands inside the next frame; what it does shows after it.
  co_await scheduler_.nextFrame();
}

BotTask Autopilot::pressFirstBound(std::vector<std::string> operations, std::string& pressed) {
  pressed.clear();
  if (stuck_)
    co_return;
  auto& ui = engine_.system<platform::UiSystem>();
  const double deadline = now() + options_.screenSeconds;
  std::optional<platform::Vec2> at;
  co_await looking([&] {
    // A panel shows its buttons together, so the first of the list on screen is the one meant.
    for (const std::string& operation : operations) {
      if ((at = pressPointBound(ui, operation).at)) {
        pressed = operation;
        return true;
      }
    }
    return now() > deadline;
  });
  if (!at) {
    giveUp("no button for " + operations.front() + " came up");
    co_return;
  }
  engine_.system<platform::Input>().tap(*at);
  co_await scheduler_.nextFrame();
}

BotTask Autopilot::waitBound(std::vector<std::string> operations) {
  auto& ui = engine_.system<platform::UiSystem>();
  const double deadline = now() + options_.screenSeconds;
  bool found = false;
  co_await looking([&] {
    for (const std::string& operation : operations) {
      if (pressPointBound(ui, operation).at)
        return found = true;
    }
    return now() > deadline;
  });
  if (!found)
    giveUp("no button for " + operations.front() + " came up");
}

// ---- the campaign ----------------------------------------------------------------------------

BotTask Autopilot::campaign() {
  int mode = options_.mode;
  int level = options_.level;
  // A run started in a mission (or on its way there) plays it as it is.
  const std::string first = activeScene();
  bool inMission = first == sceneOf(game::Scenes::GamePlay) || first == game::kLoadingScene;
  if (inMission) {
    // That mission is the one the game was set to, whatever the options said: the stored mode
    // (the free mode when none is, as the gameplay scene plays it) and the run's level.
    mode = game::modeNumber();
    if (mode < game::kFirstMode || mode > game::kLastMode)
      mode = game::kFirstMode;
    level = game::Nyx_GameManager::Instance().currentLevel;
  }
  int tries = 0;  // plays of the current mission
  for (int played = 0; !stuck_;) {
    if (!inMission)
      co_await toMission(mode, level);
    if (stuck_)
      break;
    co_await playMission(mode, level);
    ++played;
    ++tries;
    const bool last = mode == kAutopilotModes && level == kAutopilotLevels;
    if (stuck_ || (options_.missions ? played >= *options_.missions : lastWon_ && last))
      break;
    if (!options_.missions && !lastWon_ && tries >= kTriesPerMission) {
      err_ << "autopilot: mission " << level << " of mode " << mode << " was lost " << tries
           << " times; the campaign stops there\n";
      break;
    }
    if (lastWon_)
      tries = 0;
    std::string pressed;
    if (!lastWon_) {
      // Again, from the panel when it offers it, else by way of the menus.
      co_await pressFirstBound(kAgain, pressed);
    } else if (level < kAutopilotLevels) {
      // Next, straight on; or by way of the menus, and their shops, when a gun is affordable.
      const bool shopping = gunReserve_ && *gunReserve_ > 0 && coins() >= *gunReserve_;
      co_await pressFirstBound(shopping ? kHome : kOnwards, pressed);
      ++level;
    } else {
      co_await pressFirstBound(kHome, pressed);
      ++mode;
      level = 1;
      if (mode > kAutopilotModes)
        break;
    }
    inMission = pressed != "btn_MainMenu";
    // Off the old mission first: its panel stays until the next scene comes.
    const std::string next =
        inMission ? std::string(game::kLoadingScene) : sceneOf(game::Scenes::MainMenu);
    co_await waitScene(next);
  }
  writeCampaignLine();
}

void Autopilot::writeCampaignLine() {
  int won = 0;
  for (const MissionResult& r : results_)
    won += r.won ? 1 : 0;
  out_ << "campaign: won " << won << " of " << results_.size() << " missions" << std::endl;
}

void Autopilot::cutShort() {
  if (finished())
    return;
  fight_.release();
  err_ << "autopilot: the run ended before the campaign did\n";
  writeCampaignLine();
}

BotTask Autopilot::toMission(int mode, int level) {
  // From the splash (or a mission's panel) to the main menu; the first-run gift's message is
  // closed on the way.
  co_await waitScene(sceneOf(game::Scenes::MainMenu));
  co_await shopCharacters();
  co_await press("BtnPlay");
  co_await waitScene(sceneOf(game::Scenes::ModeSelection));
  co_await press("ModeSelection/Levels/" + std::to_string(mode));
  const std::optional<game::Scenes> missionScreen = game::levelSelectionScene(mode);
  if (!missionScreen) {
    giveUp("there is no mode " + std::to_string(mode));
    co_return;
  }
  const std::string screen = sceneOf(*missionScreen);
  co_await waitScene(screen);
  if (stuck_)
    co_return;
  const std::string mission = screen + "/Levels/" + std::to_string(level);
  bool open = false;
  co_await waitPressable(mission, 2.0, open);
  if (!open) {
    giveUp("mission " + std::to_string(level) + " of mode " + std::to_string(mode) +
           " is not open in this save (win the ones before it first)");
    co_return;
  }
  co_await press(mission);
  co_await waitScene(sceneOf(game::Scenes::PlayerSelection));
  co_await shopRoster();
  co_await press("BtnPlay");
  co_await waitScene(sceneOf(game::Scenes::GunSelection));
  co_await shopGuns();
  co_await press("BtnContinue");
  co_await waitScene(std::string(game::kLoadingScene));
}

BotTask Autopilot::shopRoster() {
  // From the dearest soldier down: buy what the coins cover after the next gun's price, and
  // remember the best one owned.
  int best = 0;
  for (int i = kRosterPlayers - 1; i >= 0 && !stuck_; --i) {
    co_await press("Select" + std::to_string(i));
    const std::string price = textOf("Price");
    if (price == game::kPurchasedText) {
      best = std::max(best, i);
      continue;
    }
    const auto cost = priceIn(price);
    if (!gunReserve_ || !cost || *cost > coins() - *gunReserve_ || !pressable("BtnBuy"))
      continue;
    co_await press("BtnBuy");
    co_await press("BtnOk");
    if (textOf("Price") == game::kPurchasedText)
      best = std::max(best, i);
  }
  co_await press("Select" + std::to_string(best));
}

BotTask Autopilot::shopGuns() {
  // Every gun from the dearest down: buy what the coins cover, and take the owned one whose bars
  // say it hits hardest and straightest (damage and accuracy: the enemies fight from twenty
  // metres and more, where a wide gun misses a head; every battlefield is within any gun's range).
  int best = 0;
  float bestScore = -1.0f;
  int cheapestMissing = 0;
  for (int i = kShopItems - 1; i >= 0 && !stuck_; --i) {
    co_await press("Item" + std::to_string(i));
    if (!pressable("BtnContinue")) {
      const auto cost = priceIn(textOf("PriceText"));
      if (cost && *cost <= coins() && pressable("BtnBuy")) {
        co_await press("BtnBuy");
        co_await press("BtnOk");
      }
      if (!pressable("BtnContinue")) {
        if (cost)
          cheapestMissing = *cost;  // down the prices: the last one kept is the cheapest
        continue;
      }
    }
    const float score = fillOf("DAMAGEBar") + fillOf("ACCURACYBar");
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  gunReserve_ = cheapestMissing;
  co_await press("Item" + std::to_string(best));
}

BotTask Autopilot::shopCharacters() {
  // The character shop sits off the main menu: worth a visit only once the guns are known and
  // with coins to spare after the next one.
  if (stuck_ || !gunReserve_ || coins() - *gunReserve_ < kCharacterVisitCoins ||
      !pressable("BtnCharacters"))
    co_return;
  co_await press("BtnCharacters");
  co_await waitScene("CharacterSelection");
  int best = 0;
  for (int i = kShopItems - 1; i >= 1 && !stuck_; --i) {
    co_await press("Item" + std::to_string(i));
    if (pressable("BtnContinue")) {
      best = std::max(best, i);
      continue;
    }
    const auto cost = priceIn(textOf("PriceText"));
    if (cost && *cost <= coins() - *gunReserve_ && pressable("BtnBuy")) {
      co_await press("BtnBuy");
      co_await press("BtnOk");
    }
    if (pressable("BtnContinue"))
      best = std::max(best, i);
  }
  co_await press("Item" + std::to_string(best));
  co_await press("BtnBack");
  co_await waitScene(sceneOf(game::Scenes::MainMenu));
}

BotTask Autopilot::playMission(int mode, int level) {
  co_await waitScene(sceneOf(game::Scenes::GamePlay));
  if (stuck_)
    co_return;
  MissionResult result;
  result.mode = mode;
  result.level = level;
  const double start = engine_.time().time();
  const int coinsBefore = coins();
  fight_.begin();
  auto over = [] {
    const std::optional<game::MissionProgress> mission = game::missionProgress();
    return mission && mission->over;
  };
  while (!over()) {
    if (engine_.time().time() - start > options_.missionSeconds) {
      giveUp("the mission took more than " +
             std::to_string(static_cast<int>(options_.missionSeconds)) + " s");
      break;
    }
    fight_.steer();
    co_await scheduler_.nextFrame();
  }
  fight_.release();
  result.seconds = engine_.time().time() - start;
  if (const std::optional<game::MissionProgress> mission = game::missionProgress()) {
    result.won = mission->won;
    result.kills = mission->kills;
    result.headShots = mission->headShots;
  }
  lastWon_ = result.won;
  if (!stuck_) {
    if (result.won)
      co_await takeReward();
    else
      co_await waitBound(kAgain);
  }
  result.coins = coins() - coinsBefore;
  results_.push_back(result);
  out_ << missionLine(result) << std::endl;
}

BotTask Autopilot::takeReward() {
  // The panel's buttons show once the won sequence has played; the rewarded video doubles the
  // reward, and its message is closed before moving on.
  co_await waitBound(kOnwards);
  auto& ui = engine_.system<platform::UiSystem>();
  const PressPoint video = pressPointBound(ui, "DoubleRewardFunction");
  if (!video.at || stuck_)
    co_return;
  engine_.system<platform::Input>().tap(*video.at);
  bool paid = false;
  co_await waitPressable("BtnOk", kRewardWaitSeconds, paid);
  if (paid)
    co_await press("BtnOk");
}

}  // namespace app
