// Writes rounds of preferences until it is killed, for the test that kills a writer: round i
// sets "a<i>" and "b<i>" to i and "last" to i, flushes, and only then prints "flushed <i>".
// It stops by itself after the given number of rounds, so nothing lingers if the test dies.
//
// Usage: storage_writer_helper <store file> <rounds>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/storage/preference_store.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <store file> <rounds>\n", argv[0]);
    return 2;
  }
  platform::Log log;
  platform::PreferenceStore store(argv[1], log);
  if (store.inMemory())
    return 3;
  const long rounds = std::strtol(argv[2], nullptr, 10);
  for (long i = 0; i < rounds; ++i) {
    const int value = static_cast<int>(i);
    store.setInt("a" + std::to_string(i), value);
    store.setInt("b" + std::to_string(i), value);
    store.setInt("last", value);
    if (!store.flush())
      return 4;
    std::printf("flushed %ld\n", i);
    std::fflush(stdout);
  }
  return 0;
}
