// The frame loop a frame at a time, as a frame source that is called for each frame drives it
// (a browser's): it runs to its end, says so, and stays over.

#include "app/run/run_loop.hpp"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

// A presenter whose page closes after `open` frames.
class ClosingPresenter final : public Presenter {
 public:
  // The count goes out through a reference, so the caller's variable must outlive the presenter
  // and can still be read once the loop owns the presenter.
  ClosingPresenter(int open, std::uint64_t& finishedAfter)
      : open_(open), finishedAfter_(finishedAfter) {}
  bool realTime() const override { return false; }
  void setWatching(bool /*watching*/) override {}
  // With `open_` at 3 the calls made after 0, 1 and 2 ended frames succeed and the fourth is
  // refused, so exactly three frames are shown.
  bool beginFrame(double /*seconds*/) override { return shown_ < open_; }
  void endFrame() override { ++shown_; }
  int finish(std::uint64_t frames) override {
    finishedAfter_ = frames;
    return 0;
  }

 private:
  int open_;
  int shown_ = 0;
  std::uint64_t& finishedAfter_;
};

struct Stepped {
  int frames = 0;
  bool staysOver = true;
  int exitCode = -1;
};

// Needs a loop whose `start()` gave 0. The call that returns false ends the count without being
// added to it, so a limit of 7 gives 7.
Stepped stepToTheEnd(RunLoop& loop) {
  Stepped result;
  while (loop.runFrame())
    ++result.frames;
  // Asked twice more after the end, since a loop that came back to life would run on under a
  // caller that keeps calling. This comes before `finish()`, so it is the ended loop that is
  // asked, not the finished one.
  result.staysOver = !loop.runFrame() && !loop.runFrame();
  result.exitCode = loop.finish();
  return result;
}

TEST(RunLoop, ASteppedRunEndsAtItsLimitAndStaysOver) {
  platform::test::TempFolder folder;
  RunOptions options;
  options.dataDir = folder.path();
  options.quiet = true;
  options.frames = 7;
  RunLoop loop(options, {}, nullptr);
  ASSERT_EQ(loop.start(), 0);
  const Stepped stepped = stepToTheEnd(loop);
  EXPECT_EQ(stepped.frames, 7);
  EXPECT_TRUE(stepped.staysOver);
  EXPECT_EQ(stepped.exitCode, 0);
}

TEST(RunLoop, AClosedPageEndsASteppedRun) {
  platform::test::TempFolder folder;
  RunOptions options;
  options.dataDir = folder.path();
  options.quiet = true;
  // Declared before the loop, so it is destroyed after it and the reference held by the presenter
  // stays good.
  std::uint64_t finishedAfter = 0;
  const PresenterFactory page = [&](platform::Engine&) {
    return PresenterOpening{std::make_unique<ClosingPresenter>(3, finishedAfter), {}, false};
  };
  RunLoop loop(options, page, nullptr);
  ASSERT_EQ(loop.start(), 0);
  const Stepped stepped = stepToTheEnd(loop);
  EXPECT_EQ(stepped.frames, 3);
  EXPECT_TRUE(stepped.staysOver);
  EXPECT_EQ(stepped.exitCode, 0);
  EXPECT_EQ(finishedAfter, 3u);
}

TEST(RunLoop, ARunThatCannotStartSaysSoWithItsExitCode) {
  platform::test::TempFolder folder;
  RunOptions options;
  options.dataDir = folder.path();
  options.quiet = true;
  options.scene = "NoSuchScene";
  RunLoop loop(options, {}, nullptr);
  EXPECT_EQ(loop.start(), 2);
}

}  // namespace
}  // namespace app
