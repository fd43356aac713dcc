/*
 * Builds the CLI11 parser, runs it over the arguments and turns the outcome into a CommandLine or
 * an exit code. Validators refuse bad values while CLI11 parses, so the steps after the parse use
 * those values without checking them again. Options write into locals and into the command's
 * fields; then the subcommand that was met picks the tool, the driver's own options replace the
 * run's, and the folders, log settings and raw arguments are filled in last. That order matters: a
 * run option set before the replacement is lost to a drive session.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <system_error>

#include "app/save_tools.hpp"
#include "app/version.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/file_kind.hpp"
#include "platform/engine/log.hpp"

namespace app {

namespace {

// Fifteen digits keep large limits plain: 1000000 would come out as 1e+06 at the stream's default
// of six.
std::string shown(double number) {
  std::ostringstream text;
  text << std::setprecision(15) << number;
  return text.str();
}

// A whole number written in plain digits within [low, high]: no sign, no fraction, no exponent,
// nothing that wraps round.
CLI::Validator wholeNumberIn(std::uint64_t low, std::uint64_t high) {
  const std::string range =
      "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        // from_chars skips no spaces and reports a value too big for 64 bits as an error instead
        // of wrapping, so 18446744073709551616 is refused. It stops at the first character that is
        // no digit, so 1.5 and 1e3 leave stop short of end and fail below.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        const bool digits = !text.empty() && text.front() != '-' && text.front() != '+';
        if (!digits || error != std::errc() || stop != end || value < low || value > high)
          return "'" + text + "' is not " + range;
        // CLI11 reads an empty string as a pass and a filled one as the message to show.
        return {};
      },
      range.substr(2));
}

// A finite number above `low` (or at it, when `lowIncluded`) and at most `high`.
CLI::Validator numberIn(double low, bool lowIncluded, double high) {
  // With (0, false, 1000000) this reads "a number above 0 and at most 1000000"; with (1, true,
  // 1000), "a number from 1 to 1000". The help text drops the leading "a ".
  const std::string range = "a number " + std::string(lowIncluded ? "from " : "above ") +
                            shown(low) + (lowIncluded ? " to " : " and at most ") + shown(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        char* stop = nullptr;
        // Empty text leaves stop null and so fails as not whole. strtod also takes inf, nan and
        // exponents: 1e3 reads as 1000, while 1e999 overflows to infinity and is refused by the
        // isfinite test.
        const double value = text.empty() ? std::nan("") : std::strtod(text.c_str(), &stop);
        const bool whole = stop != nullptr && *stop == '\0';
        const bool inRange = lowIncluded ? value >= low : value > low;
        if (!whole || !std::isfinite(value) || !inRange || value > high)
          return "'" + text + "' is not " + range;
        return {};
      },
      range.substr(2));
}

// parseCommandLine dereferences the looked-up level without a test of its own, and relies on this
// check for it.
CLI::Validator logLevelName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (platform::logLevelNamed(text))
          return {};
        return "'" + text + "' is not one of error, warn, info, debug";
      },
      "error, warn, info or debug");
}

// Both texts come from kPilotProfiles, so a profile added there is accepted and listed here
// without a change.
CLI::Validator pilotName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (pilotProfile(text))
          return {};
        return "'" + text + "' is not one of " + pilotNames();
      },
      pilotNames());
}

// The data folder may be missing (the game makes it) but must not be something else.
CLI::Validator folderOrNothing() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::error_code error;
        // The form with an error code does not throw. A missing path gives a status that does not
        // exist, so it passes.
        const auto status = std::filesystem::status(text, error);
        // An empty folder is refused because parseCommandLine takes an empty string to mean that
        // the option was not given.
        if (text.empty())
          return "an empty path is no folder";
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
          return "'" + text + "' is not a folder";
        return {};
      },
      "FOLDER");
}

// Runs on every parse, before the arguments are read, so the folder shown is the one used without
// --data-dir.
std::string helpFooter() {
  const std::filesystem::path folder = platform::resolveDataFolder(std::nullopt);
  return "\nData folder: " + folder.string() +
         "\n  (--data-dir DIR, else $XDG_DATA_HOME/paradrop, else ~/.local/share/paradrop);\n"
         "  it holds prefs.sqlite3, SavedData.json and paradrop.log (rotated at 1 MB, 3 kept).\n"
         "\nExit codes:\n"
         "  0    the run completed, or a tool found nothing wrong\n"
         "  1    a tool found a problem (the save would be reset, the store cannot be read)\n"
         "  2    a bad command line, or the run could not start\n"
         "  3    the save file is there but cannot be read\n"
         "  130  stopped by Ctrl-C, 143 by SIGTERM (128 + the signal), after saving what was "
         "held back\n"
         "\nExample:\n"
         "  paradrop --headless --seconds 30 --seed 7 --log-level debug\n"
         "  paradrop save verify --data-dir ~/.local/share/paradrop\n";
}

}  // namespace

CLI::Validator outputFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::error_code error;
        if (text.empty())
          return "an empty path is no file";
        if (std::filesystem::is_directory(text, error))
          return "'" + text + "' is a folder, not a file";
        // A pipe or a device would hold the run in open() before its first frame.
        if (const auto problem = platform::outputFileProblem(text))
          return "'" + text + "': " + *problem;
        return {};
      },
      "FILE");
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err,
                                   const std::function<void(CLI::App&)>& addMore) {
  CLI::App cli{
      "Paradrop: a commando shooter. Runs the game in a window, or headless at a fixed step.",
      "paradrop"};
  cli.set_version_flag("--version", versionText());
  cli.footer(helpFooter());

  // CLI11 keeps references to the variables bound below and fills them during cli.parse, so they
  // must outlive that call.
  CommandLine command;
  RunOptions& run = command.run;
  std::string dataDir;
  std::string logLevel = "info";
  std::string logFile;
  cli.add_flag("--headless", command.headless, "Run without a window at a fixed step");
  auto* frames = cli.add_option("--frames", run.frames, "Number of frames to run")
                     ->check(wholeNumberIn(1, kMaxFrames));
  auto* secs = cli.add_option("--seconds", run.seconds, "Seconds of unscaled time to run (10)")
                   ->check(numberIn(0.0, false, kMaxSeconds));
  frames->excludes(secs);
  cli.add_option("--seed", run.seed, "Seed of the random source")
      ->capture_default_str()
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
  cli.add_option("--data-dir", dataDir, "Data folder (preferences, save file, log)")
      ->check(folderOrNothing());
  cli.add_option(
         "--scene", run.scene,
         "Start scene (the splash screen; also any screen by name, the ad test "
         "AdTestSplash or SampleScene, 'Scene 1', 'Scene 2', demo, bench-movers, bench-mission)")
      ->capture_default_str();
  cli.add_option("--fps", run.fps, "Fixed step rate in frames per second")
      ->capture_default_str()
      ->check(numberIn(kMinFps, true, kMaxFps));
  cli.add_option("--record", run.record, "Write the run's input to FILE at its end")
      ->check(outputFile());
  cli.add_option("--replay", run.replay,
                 "Feed FILE's recorded input back (its seed and scene win)");
  cli.add_option("--movers", run.movers, "Movers in the bench-movers scene")
      ->capture_default_str()
      ->check(wholeNumberIn(0, kMaxMovers));
  cli.add_option("--log-level", logLevel,
                 "Lowest level of log line written: error, warn, info, debug")
      ->capture_default_str()
      ->check(logLevelName());
  cli.add_flag("--quiet", run.quiet, "Only errors on stderr (the log file keeps its level)");
  cli.add_option("--log-file", logFile,
                 "Log file to use instead of paradrop.log in the data folder")
      ->check(outputFile());

  // The pilot options below name this flag in needs(), so --mode without --autopilot is a usage
  // error. The closing excludes() finds --replay by its name, which requires that option to have
  // been added first.
  auto* autopilot = cli.add_flag(
      "--autopilot", command.autopilot,
      "Let the bot play the campaign (headless unless --window is given), one line per mission "
      "on stdout; exit 0 when it won every mission");
  std::optional<int> missions;
  cli.add_option("--mode", command.pilot.mode, "Autopilot: the mode to start in (1 to 5)")
      ->capture_default_str()
      ->check(wholeNumberIn(1, kAutopilotModes))
      ->needs(autopilot);
  cli.add_option("--level", command.pilot.level, "Autopilot: the mission to start at (1 to 13)")
      ->capture_default_str()
      ->check(wholeNumberIn(1, kAutopilotLevels))
      ->needs(autopilot);
  cli.add_option("--missions", missions,
                 "Autopilot: missions to play (default: the rest of the campaign)")
      ->check(wholeNumberIn(1, kMaxAutopilotMissions))
      ->needs(autopilot);
  cli.add_option("--pilot", command.pilot.pilot,
                 "Autopilot: how the bot fights, one of " + pilotNames() +
                     " (a person's reaction time, aim error and turn rate)")
      ->capture_default_str()
      ->check(pilotName())
      ->needs(autopilot);
  // The bot writes the controls itself; a replay would write them too.
  autopilot->excludes("--replay");

  // Comes before the parse so the added options are read with the rest. The variables they bind
  // must live until the parse is done, and a name already used above makes CLI11 throw outside the
  // try block.
  if (addMore)
    addMore(cli);

  // The tools read the data folder and never change a file in it.
  cli.require_subcommand(0, 1);
  auto* save = cli.add_subcommand("save", "Look at the save file (changes nothing)");
  save->require_subcommand(1);
  auto* saveShow =
      save->add_subcommand("show", "Print the saved record and whether its hash holds");
  auto* saveVerify = save->add_subcommand(
      "verify",
      "Exit 0 when the save file is valid or absent, 1 when the game would reset it, 3 "
      "when it cannot be read");
  auto* prefs = cli.add_subcommand("prefs", "Look at the preference store (changes nothing)");
  prefs->require_subcommand(1);
  auto* prefsList = prefs->add_subcommand("list", "Print every key and value of the store");
  // The driver's options share names with the main ones, so they get a RunOptions of their own to
  // write into.
  RunOptions drive;
  std::string driveDataDir;
  auto* driveCmd = cli.add_subcommand(
      "drive",
      "Play headless under a program's control: JSON requests on stdin, replies on stdout");
  driveCmd->add_option("--data-dir", driveDataDir, "Data folder (preferences, save file, log)")
      ->check(folderOrNothing());
  driveCmd->add_option("--seed", drive.seed, "Seed of the random source")
      ->capture_default_str()
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
  driveCmd->add_option("--scene", drive.scene, "Start scene (default: the game's first scene)")
      ->capture_default_str();
  driveCmd->add_option("--record", drive.record, "Write the session's input to FILE at its end")
      ->check(outputFile());
  driveCmd->add_option("--replay", drive.replay,
                       "Feed FILE's recorded input back (its seed and scene win)");
  std::string navMeshFile;
  auto* navMeshes = cli.add_subcommand(
      "navmeshes", "Bake every battlefield's navigation mesh into FILE (a step of the build)");
  navMeshes->add_option("FILE", navMeshFile, "The file to write")->required()->check(outputFile());
  std::string toolDataDir;
  // One string serves the three tools, as at most one of them can be asked for in a command line.
  for (CLI::App* tool : {saveShow, saveVerify, prefsList}) {
    tool->add_option("--data-dir", toolDataDir, "Data folder to look at")->check(folderOrNothing());
  }

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too, with the success code; cli.exit then prints the
    // text to out and returns 0. Any other parse error becomes kExitUsage in place of CLI11's own
    // code.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
      return {std::nullopt, cli.exit(e, out, err)};
    err << "paradrop: " << e.what() << "\nRun 'paradrop --help' for every option and its range.\n";
    return {std::nullopt, kExitUsage};
  }

  // A subcommand converts to true once it was met in the arguments. Without one the tool stays
  // Tool::None, the plain run.
  if (*saveShow)
    command.tool = Tool::SaveShow;
  else if (*saveVerify)
    command.tool = Tool::SaveVerify;
  else if (*prefsList)
    command.tool = Tool::PrefsList;
  else if (*driveCmd)
    command.tool = Tool::Drive;
  else if (*navMeshes)
    command.tool = Tool::NavMeshes;
  command.toolFile = navMeshFile;
  if (command.tool == Tool::Drive) {
    // The driver's session runs on the same options as any run, from its own subcommand's.
    if (const std::string& folder = driveDataDir.empty() ? dataDir : driveDataDir; !folder.empty())
      drive.dataDir = folder;
    // The assignment that follows replaces the run whole: in "paradrop --seed 7 drive" the 7 is
    // dropped and the driver's seed holds. The data folder is carried over just above for that
    // reason.
    drive.captureLog = true;
    run = drive;
  }
  // The tool's own --data-dir wins over the one given before the subcommand. With neither,
  // resolveDataFolder gets nullopt and picks the default.
  const std::string& given = toolDataDir.empty() ? dataDir : toolDataDir;
  command.toolDataFolder = platform::resolveDataFolder(
      given.empty() ? std::nullopt : std::optional<std::filesystem::path>(given));

  command.pilot.missions = missions;
  // `run` is the driver's session now, when the driver was asked for.
  if (!dataDir.empty() && !run.dataDir)
    run.dataDir = dataDir;
  // Set after the driver's options have taken over the run, so --log-file holds for a drive
  // session as well.
  if (!logFile.empty())
    run.logFile = logFile;
  run.logLevel = *platform::logLevelNamed(logLevel);
  // Starts at 1 to leave out the program's name; subcommand words and option values go in as
  // typed.
  for (int i = 1; i < argc; ++i)
    run.arguments.emplace_back(argv[i]);
  return {command, kExitOk};
}

}  // namespace app
