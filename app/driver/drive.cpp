/*
 * Runs a headless session from configuration to exit code. The engine is set up and its start
 * scene loaded before a DriverSession wraps it; then each non-empty input line gets one flushed
 * reply line until a quit request or the end of the input. Recording and replay use the same
 * engine Input that the session's requests write to. Held-back state is saved before the recording
 * is written, so a failed recording does not cost the save.
 */
#include "app/driver/drive.hpp"

#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

#include "app/driver/driver_session.hpp"
#include "core/save_on_quit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_recording.hpp"
#include "scenes/catalogue.hpp"

namespace app {

int runDriver(const DriveOptions& options, std::istream& in, std::ostream& out) {
  std::optional<platform::InputRecording> replay;
  if (options.replay) {
    std::string error;
    replay = platform::readRecording(*options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "paradrop drive: --replay: %s\n", error.c_str());
      return 2;
    }
  }
  platform::EngineConfig config;
  // A replay repeats its run: its seed and start scene, whatever else was asked.
  config.seed = replay ? replay->seed : options.seed;
  if (options.dataDir)
    config.dataDir = *options.dataDir;
  config.captureLog = true;
  platform::Engine engine(config);
  scenes::registerAll(engine);
  // Set before the first load, so the start scene is logged too.
  engine.scenes().setLoadListener([&engine](const std::string& name, platform::LoadMode mode) {
    engine.log().info(
        std::string(mode == platform::LoadMode::Additive ? "Scene added: " : "Scene loaded: ") +
        name);
  });
  std::string scene = options.scene.empty() ? std::string(scenes::kFirstScene) : options.scene;
  if (replay)
    scene = replay->scene;
  if (!engine.scenes().loadImmediately(scene)) {
    std::fprintf(stderr, "paradrop drive: no scene named '%s'\n", scene.c_str());
    return 2;
  }

  DriverSession session(engine);
  auto& input = engine.system<platform::Input>();
  input.setRecording(options.record.has_value());
  if (replay)
    session.setReplay(platform::InputReplay(replay->events));

  std::string line;
  while (!session.quitRequested() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    // The flush matters to a client that waits for this reply before sending its next request:
    // with the line left in a buffer, both sides would wait.
    out << session.handle(line) << '\n' << std::flush;
  }

  // Leaving the session keeps what a failed save or a locked store held back.
  game::saveHeldBackState(engine);
  if (options.record) {
    std::string error;
    // Stores the seed and scene actually used, so a recording made during a replay carries the
    // replay's own.
    if (!platform::writeRecording(*options.record, {config.seed, scene, input.recorded()}, error)) {
      std::fprintf(stderr, "paradrop drive: --record: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace app
