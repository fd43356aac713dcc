// paradrop: the game's executable. For now it runs the engine headless; the desktop window and
// the save tools join it later.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/headless_runner.hpp"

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
  cli.add_option("--movers", opts.movers, "Movers in the bench-movers scene")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);

  CLI11_PARSE(cli, argc, argv);

  if (!dataDir.empty())
    opts.dataDir = dataDir;
  if (!headless) {
    std::fprintf(stderr, "paradrop: the desktop window is not built yet; running headless\n");
  }
  return app::runHeadless(opts);
}
