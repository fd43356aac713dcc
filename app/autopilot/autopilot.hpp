#pragma once
// The autopilot: a bot that plays the real game from its splash screen with the inputs a player
// has. It taps widgets at their rects (checked on screen, uncovered and interactable, as the
// driver's press is), chooses the mode, the mission, a soldier and a gun, buys in the shops when
// the coins allow, watches the rewarded video that doubles a mission's reward, plays each
// mission with the move, look and fire controls (FightPilot), and moves on to the next mission,
// or replays a lost one. It writes one line per mission and a last line for the campaign.
//
// It runs between frames (the runner calls beforeFrame before each one), so every write is one a
// recording keeps; it reads what a player could see and draws nothing from the engine's random
// source, so the same seed plays the same campaign.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/autopilot_options.hpp"
#include "app/autopilot/bot_task.hpp"
#include "app/autopilot/fight_pilot.hpp"

namespace platform {
class Engine;
}

namespace app {

struct MissionResult {
  int mode = 0;
  int level = 0;
  bool won = false;
  double seconds = 0.0;  // game time from the mission's start to its end
  int kills = 0;
  int headShots = 0;
  int coins = 0;  // the balance's growth over the mission, a doubled reward included
};

// "mission mode=2 level=1 result=won time=41.3 kills=4 headshots=1 coins=120".
std::string missionLine(const MissionResult& result);

class Autopilot {
 public:
  // `out` gets the mission lines and the campaign line; `err` why the bot gave up, if it did.
  Autopilot(platform::Engine& engine, AutopilotOptions options, std::ostream& out,
            std::ostream& err);

  // Writes the controls for the coming frame; false once the campaign is over.
  bool beforeFrame();
  bool finished() const { return scheduler_.finished(); }
  // The run stopped before the campaign did (a frame limit, a signal): says so on `err` and
  // writes the campaign line for what was played. Nothing when the campaign had ended.
  void cutShort();
  const std::vector<MissionResult>& results() const { return results_; }
  // 0 when every mission played was won, 1 otherwise (a loss, or the bot got stuck).
  int exitCode() const;

 private:
  BotTask campaign();
  void writeCampaignLine();
  BotTask toMission(int mode, int level);
  BotTask playMission(int mode, int level);
  BotTask takeReward();
  BotTask shopRoster();
  BotTask shopGuns();
  BotTask shopCharacters();
  // Presses the widget named `name` (an object name or a path) once it can be pressed; a message
  // panel in the way is closed first.
  BotTask press(std::string name);
  // Presses the first of `operations` whose button is on screen once one is; `pressed` names it.
  BotTask pressFirstBound(std::vector<std::string> operations, std::string& pressed);
  // Waits for a button bound to any of `operations`.
  BotTask waitBound(std::vector<std::string> operations);
  void closeMessage();
  // Waits until `condition` holds, looked at every tenth of a second.
  BotScheduler::Wait looking(std::function<bool()> condition);
  BotTask waitScene(std::string name);
  // Waits up to `seconds` of unscaled time for `name` to be pressable; false if it never was.
  BotTask waitPressable(std::string name, double seconds, bool& pressable);

  bool pressable(std::string_view name) const;
  bool tapNamed(std::string_view name);
  std::string textOf(std::string_view name) const;
  // How full the bar of that name is, 0 when it is not on screen.
  float fillOf(std::string_view name) const;
  std::string activeScene() const;
  int coins() const;
  double now() const;
  void giveUp(const std::string& why);

  platform::Engine& engine_;
  AutopilotOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  BotScheduler scheduler_;
  FightPilot fight_;
  std::vector<MissionResult> results_;
  bool stuck_ = false;
  bool lastWon_ = false;
  double nextMessageTap_ = 0.0;
  // Learnt on the gun shop's visits: the price of the cheapest gun not owned yet (0 when all are),
  // kept back in the other shops. Guns come first: until the bot has seen them it buys nothing
  // else.
  std::optional<int> gunReserve_;
};

}  // namespace app
