#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "platform/storage/preference_store.hpp"
#include "tests/platform/storage/print_preferences.hpp"
#include "tests/support/kill_writer.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform {
namespace {

TEST(PreferenceStoreCrash, KilledWriterLosesNoFlushedRoundAndHalfOfNone) {
  // Several kills land at different points of a round: between writes, inside a commit.
  for (const int killAfter : {2, 4, 7, 11, 16, 22, 29, 37}) {
    SCOPED_TRACE(killAfter);
    test::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const auto reported = test::runWriterAndKill(test::besideTheTest("storage_writer_helper"),
                                                 {file.string(), "100000"}, "flushed", killAfter);
    ASSERT_TRUE(reported.has_value());

    Log log;
    log.setEchoToStderr(false);
    log.setCapture(true);
    PreferenceStore store(file, log);
    EXPECT_EQ(log.lines().size(), 0u);
    const int last = store.getInt("last", -1);
    // The helper may have flushed one more round than it managed to report.
    EXPECT_GE(last, *reported);
    std::vector<PreferenceEntry> want;
    for (int i = 0; i <= last; ++i) {
      want.push_back({"a" + std::to_string(i), i});
      want.push_back({"b" + std::to_string(i), i});
    }
    want.push_back({"last", last});
    std::sort(want.begin(), want.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    EXPECT_EQ(store.entries(), want);
  }
}

}  // namespace
}  // namespace platform
