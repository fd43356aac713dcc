// paradrop in the page: the browser build's game. The page turns its address's query into the
// command line (`?seed=3&scene=MainMenu` is `--seed 3 --scene MainMenu`), so the page takes the
// desktop's options, less the window's. A person's run is played in the canvas, a frame at each
// of the browser's animation frames; the tools, the autopilot and --headless runs are carried
// out at once, as in every build, their lines on the page's console.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command_line.hpp"
#include "app/launch.hpp"
#include "app/web/web_game.hpp"

// In page/library.js.
extern "C" void paradrop_page_ended(int code, int quit);

namespace {

app::PageOptions page;

void addPageOptions(CLI::App& cli) {
  cli.add_flag("--fixed-step", page.fixedStep,
               "Each animation frame is one step of --fps, whatever it took (for pictures that are "
               "the same every time)");
  cli.add_option_function<int>(
         "--max-fps", [](int fps) { page.maxFps = fps; },
         "Frame-rate cap for this run, 0 for none (default: the settings' cap, 60)")
      ->check(CLI::Range(0, 1000));
  cli.add_flag("--finish-frames", page.finishFrames,
               "Each frame waits until WebGL has drawn it (for benchmarks: the frames counted are "
               "those really drawn)");
}

}  // namespace

// The page's questions about the game (page.js): what the driver would answer, and "status".
extern "C" EMSCRIPTEN_KEEPALIVE const char* paradrop_answer(const char* request) {
  static std::string reply;
  app::WebGame* game = app::WebGame::current();
  reply = game ? game->answer(request) : R"({"ok":false,"error":"no game is running"})";
  return reply.c_str();
}

int main(int argc, char** argv) {
  std::ostringstream quiet;
  const app::ParsedCommandLine parsed =
      app::parseCommandLine(argc, argv, quiet, quiet, addPageOptions);
  const bool played = parsed.command && parsed.command->tool == app::Tool::None &&
                      !parsed.command->autopilot && !parsed.command->headless;
  if (!played) {
    // As in every build: what it prints goes to the console, and the page hears how it ended.
    app::FrontEnd none;
    none.addOptions = addPageOptions;
    const int code = app::launch(argc, argv, none);
    std::fflush(nullptr);
    std::cout.flush();
    paradrop_page_ended(code, 0);
    return code;
  }
  if (!app::WebGame::start(parsed.command->run, page)) {
    std::fflush(nullptr);
    paradrop_page_ended(2, 0);
    return 2;
  }
  // The animation frames play on from here.
  return 0;
}
