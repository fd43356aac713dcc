// Time to read a save-sized text and a hostile one: a 1 MiB JSON object of 131,000 small
// members (the most a save file under its size limit can hold), parsed alone and checked as a
// save, against the real save of about a kilobyte. Reading must stay linear in the text: the
// big object must load in a few tens of milliseconds, never seconds.

#include <benchmark/benchmark.h>

#include <string>

#include "core/nyx_save_data.hpp"
#include "core/save_file.hpp"
#include "platform/storage/json.hpp"

namespace {

// "a", "b", ... "aa", ...: the shortest distinct names, so the object holds as many members as
// the bytes allow.
std::string shortName(std::size_t i) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::size_t kCount = sizeof kLetters - 1;
  std::string name;
  do {
    name.insert(name.begin(), kLetters[i % kCount]);
    i /= kCount;
  } while (i != 0);
  return name;
}

std::string objectOfSmallMembers(std::size_t bytes) {
  std::string text = "{";
  for (std::size_t i = 0;; ++i) {
    const std::string member = "\"" + shortName(i) + "\":0";
    if (text.size() + member.size() + 2 > bytes)
      break;
    if (i > 0)
      text += ',';
    text += member;
  }
  text += '}';
  return text;
}

const std::string& bigObject() {
  static const std::string text = objectOfSmallMembers(game::kMaxSaveFileBytes);
  return text;
}

const std::string& realSave() {
  static const std::string text = game::saveRecordText(game::Nyx_SaveData());
  return text;
}

void setBytes(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseBigObject(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::parseJson(bigObject()));
  setBytes(state, bigObject());
}
BENCHMARK(BM_ParseBigObject)->Unit(benchmark::kMillisecond);

void BM_CheckBigObjectAsASave(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(game::checkSaveText(bigObject(), game::Nyx_SaveData()));
  setBytes(state, bigObject());
}
BENCHMARK(BM_CheckBigObjectAsASave)->Unit(benchmark::kMillisecond);

void BM_CheckRealSave(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(game::checkSaveText(realSave(), game::Nyx_SaveData()));
  setBytes(state, realSave());
}
BENCHMARK(BM_CheckRealSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
