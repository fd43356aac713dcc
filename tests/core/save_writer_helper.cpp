// Saves progress in rounds until it is killed, for the test that kills a writer of the save
// file: round i sets the coins to i, saves, and only then prints "saved <i>". It stops by itself
// after the given number of rounds, so nothing lingers if the test dies.
//
// Usage: save_writer_helper <data folder> <rounds>

#include <cstdio>
#include <cstdlib>

#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data folder> <rounds>\n", argv[0]);
    return 2;
  }
  platform::EngineConfig config;
  config.dataDir = argv[1];
  config.logToStderr = false;
  config.logToFile = false;
  platform::Engine engine(config);
  game::Nyx_SaveData::Instance() = game::Nyx_SaveData();
  game::Nyx_LoadSaved::LoadProgress();
  const long rounds = std::strtol(argv[2], nullptr, 10);
  for (long i = 0; i < rounds; ++i) {
    game::Nyx_SaveData::Instance()->coins = static_cast<int>(i);
    game::Nyx_LoadSaved::SaveProgress();
    if (engine.context().get<game::SaveFileGuard>().unsaved)
      return 4;
    std::printf("saved %ld\n", i);
    std::fflush(stdout);
  }
  return 0;
}
