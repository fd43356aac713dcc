// paradrop: the game's executable. With a display it opens the desktop window, without one (or
// with --headless) it runs the engine headless; `paradrop save ...` and `paradrop prefs ...` look
// at the data folder for players and support.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/desktop/desktop_runner.hpp"
#include "app/driver/drive.hpp"
#include "app/headless_runner.hpp"
#include "app/save_tools.hpp"
#include "platform/engine/app_services.hpp"

namespace {

std::filesystem::path toolFolder(const std::string& toolDataDir, const std::string& dataDir) {
  const std::string& given = toolDataDir.empty() ? dataDir : toolDataDir;
  return platform::resolveDataFolder(given.empty() ? std::nullopt
                                                   : std::optional<std::filesystem::path>(given));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Paradrop: a commando shooter. Runs the game headless at a fixed step."};
  cli.set_version_flag("--version", "paradrop 0.1.0");

  bool headless = false;
  app::HeadlessOptions opts;
  std::string dataDir;
  cli.add_flag("--headless", headless, "Run without a window at a fixed step");
  auto* frames = cli.add_option("--frames", opts.frames, "Number of frames to run");
  auto* secs = cli.add_option("--seconds", opts.seconds, "Seconds of unscaled time to run (10)");
  frames->excludes(secs);
  cli.add_option("--seed", opts.seed, "Seed of the random source")->capture_default_str();
  cli.add_option("--data-dir", dataDir, "Data folder (preferences, save file, log)");
  cli.add_option("--scene", opts.scene, "Start scene: demo or bench-movers")->capture_default_str();
  cli.add_option("--fps", opts.fps, "Fixed step rate in frames per second")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  cli.add_option("--record", opts.record, "Write the run's input to FILE at its end");
  cli.add_option("--replay", opts.replay,
                 "Feed FILE's recorded input back (its seed and scene win)");
  app::WindowOptions windowOpts;
  bool window = false;
  app::addWindowOptions(cli, windowOpts, window);
  cli.add_option("--movers", opts.movers, "Movers in the bench-movers scene")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);

  // The tools read the data folder and never change a file in it.
  cli.require_subcommand(0, 1);
  auto* save = cli.add_subcommand("save", "Look at the save file (changes nothing)");
  save->require_subcommand(1);
  auto* saveShow =
      save->add_subcommand("show", "Print the saved record and whether its hash holds");
  auto* saveVerify = save->add_subcommand(
      "verify", "Exit 0 when the save file is valid or absent, 1 when the game would reset it");
  auto* prefs = cli.add_subcommand("prefs", "Look at the preference store (changes nothing)");
  prefs->require_subcommand(1);
  auto* prefsList = prefs->add_subcommand("list", "Print every key and value of the store");

  app::DriveOptions drive;
  std::string driveDataDir;
  auto* driveCmd = cli.add_subcommand(
      "drive",
      "Play headless under a program's control: JSON requests on stdin, replies on stdout");
  driveCmd->add_option("--data-dir", driveDataDir, "Data folder (preferences, save file, log)");
  driveCmd->add_option("--seed", drive.seed, "Seed of the random source")->capture_default_str();
  driveCmd->add_option("--scene", drive.scene, "Start scene (default: the game's first scene)");
  driveCmd->add_option("--record", drive.record, "Write the session's input to FILE at its end");
  driveCmd->add_option("--replay", drive.replay,
                       "Feed FILE's recorded input back (its seed and scene win)");
  std::string toolDataDir;
  for (CLI::App* tool : {saveShow, saveVerify, prefsList})
    tool->add_option("--data-dir", toolDataDir, "Data folder to look at");

  CLI11_PARSE(cli, argc, argv);

  if (*saveShow)
    return app::saveShow(toolFolder(toolDataDir, dataDir), std::cout);
  if (*saveVerify)
    return app::saveVerify(toolFolder(toolDataDir, dataDir), std::cout);
  if (*prefsList)
    return app::prefsList(toolFolder(toolDataDir, dataDir), std::cout, std::cerr);

  if (*driveCmd) {
    const std::string& folder = driveDataDir.empty() ? dataDir : driveDataDir;
    if (!folder.empty())
      drive.dataDir = folder;
    return app::runDriver(drive, std::cin, std::cout);
  }

  if (!dataDir.empty())
    opts.dataDir = dataDir;
  if (!headless && (window || windowOpts.screenshot || app::displayAvailable(windowOpts)))
    return app::runWindow(opts, windowOpts);
  if (!headless)
    std::fprintf(stderr, "paradrop: no display; running headless\n");
  return app::runHeadless(opts);
}
