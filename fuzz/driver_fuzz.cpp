// Feeds arbitrary request lines to one long driver session, as a careless or hostile client
// would, and checks the one promise of the protocol: every line gets exactly one reply line, a
// JSON object that says whether it worked. A crash, a sanitizer report or a hang is a finding.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/driver/driver_session.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/storage/json.hpp"
#include "scenes/catalogue.hpp"

namespace {

struct World {
  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<app::DriverSession> session;

  World() {
    std::string name =
        (std::filesystem::temp_directory_path() / "paradrop-drivefuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
      std::abort();
    folder = name;
    platform::EngineConfig config;
    config.dataDir = folder;
    config.logToStderr = false;
    config.logToFile = false;
    config.captureLog = true;
    engine = std::make_unique<platform::Engine>(config);
    scenes::registerAll(*engine);
    if (!engine->scenes().loadImmediately("demo"))
      std::abort();
    // Short steps: the fuzzer is after the handling of lines, not long runs.
    session = std::make_unique<app::DriverSession>(*engine, 120);
  }
};

World& world() {
  static World w;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = world();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const std::string reply = w.session->handle(line);
    if (reply.find('\n') != std::string::npos)
      std::abort();
    auto parsed = platform::parseJson(reply);
    if (!parsed || !parsed->is_object() || !parsed->contains("ok") || !(*parsed)["ok"].is_boolean())
      std::abort();
  }
  // The log would otherwise grow for the whole fuzzing run.
  w.engine->log().clearCaptured();
  return 0;
}
