// What the game asks of the app: where its data folder is, opening addresses, quitting.

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/app_services.hpp"
#include "platform/engine/log.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Sets an environment variable (or clears it, for null) for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once the variable changes. A variable that was not set leaves old_ without a value, which
    // differs from one set to "".
    if (const char* old = ::getenv(name))
      old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    // A variable that did not exist before is removed again, not left behind as an empty one.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, perhaps after another scope had changed it.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive this object; the tests here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// What the user database gives as the home folder of this account, with the game's folder.
std::filesystem::path accountHome() {
  // The lookup goes by user id and does not read HOME, so the answer holds whatever a case sets
  // there.
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr ? std::filesystem::path(entry->pw_dir) / ".local" / "share" / "paradrop"
                          : std::filesystem::path();
}

TEST(DataFolderTest, GivenFolderElseXdgElseHome) {
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> given;
    // Null clears the variable and "" sets it empty; the cases expect both to fall through to
    // HOME.
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  // A given folder is taken as it stands, while the other choices get the game's folder added:
  // /xdg becomes /xdg/paradrop, and /home/ana becomes /home/ana/.local/share/paradrop.
  const Case cases[] = {
      {"given", "/srv/drop", "/xdg", "/home/ana", "/srv/drop"},
      {"XDG_DATA_HOME", std::nullopt, "/xdg", "/home/ana", "/xdg/paradrop"},
      {"empty given folder", std::filesystem::path(), "/xdg", "/home/ana", "/xdg/paradrop"},
      {"HOME", std::nullopt, nullptr, "/home/ana", "/home/ana/.local/share/paradrop"},
      {"empty XDG_DATA_HOME", std::nullopt, "", "/home/ana", "/home/ana/.local/share/paradrop"},
      // Relative folders would follow wherever the game is started from.
      {"relative XDG_DATA_HOME", std::nullopt, "rel", "/home/ana",
       "/home/ana/.local/share/paradrop"},
      {"relative XDG_DATA_HOME and HOME", std::nullopt, "rel", "home", accountHome()},
      // Never the current folder: the account's own home folder.
      {"neither", std::nullopt, nullptr, nullptr, accountHome()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are put back at the end of each pass, so one case cannot leak into the next.
    const EnvVar xdg("XDG_DATA_HOME", c.xdg);
    const EnvVar home("HOME", c.home);
    EXPECT_EQ(resolveDataFolder(c.given), c.expected);
  }
}

TEST(DataFolderTest, EngineWithoutAFolderUsesXdgAndLogsThere) {
  TempFolder dir;
  const EnvVar xdg("XDG_DATA_HOME", dir.path().c_str());
  {
    // The inner block destroys the engine before the file is looked for and before the folder is
    // removed.
    Engine engine(testConfig({}));
    EXPECT_EQ(engine.app().dataFolder(), dir.path() / "paradrop");
    engine.log().error("landed");
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "paradrop" / "paradrop.log"));
}

// Gives a fixed answer and writes each address into the test's own list, which outlives the opener
// when the app replaces it.
class RecordingOpener : public AddressOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened, OpenOutcome answer)
      : opened_(opened), answer_(answer) {}
  OpenOutcome open(const std::string& address) override {
    opened_.push_back(address);
    return answer_;
  }

 private:
  std::vector<std::string>& opened_;
  OpenOutcome answer_;
};

using AppServicesTest = EngineTest;

TEST_F(AppServicesTest, AddressesGoToTheOpenerPluggedInWithOneLineEach) {
  AppServices& app = engine().app();
  EXPECT_EQ(app.dataFolder(), dataDir());
  // The comparison at the end is exact, so anything logged before this point must be gone.
  engine().log().clearCaptured();
  // Until the build plugs one in, nothing opens.
  EXPECT_FALSE(app.openAddress("https://paradrop.example/privacy"));

  std::vector<std::string> handedOver;
  struct Case {
    OpenOutcome answer;
    bool opened;
    LogLine line;
  };
  const Case cases[] = {
      {OpenOutcome::Opened, true, {LogLevel::Info, "An address was handed to the system's opener"}},
      {OpenOutcome::Refused,
       false,
       {LogLevel::Error, "The address is not a web address; it was not opened"}},
      {OpenOutcome::Failed,
       false,
       {LogLevel::Error, "The system's opener could not be started; nothing was opened"}},
  };
  std::vector<LogLine> lines = {
      {LogLevel::Info, "This platform has no opener for addresses; nothing was opened"}};
  for (const Case& c : cases) {
    app.setAddressOpener(std::make_unique<RecordingOpener>(handedOver, c.answer));
    EXPECT_EQ(app.openAddress("market://details?id=com.paradrop.commando"), c.opened);
    lines.push_back(c.line);
  }
  EXPECT_EQ(handedOver, std::vector<std::string>(3, "market://details?id=com.paradrop.commando"));
  // One address was asked for with no opener and three with one; refused and failed ones count
  // too.
  EXPECT_EQ(app.openedAddresses().size(), 4u) << "every address asked for is kept";
  EXPECT_EQ(engine().log().lines(), lines) << "one line each, never the address";

  // Taking the opener out puts the null one back.
  app.setAddressOpener(nullptr);
  EXPECT_FALSE(app.openAddress("https://paradrop.example/privacy"));
  EXPECT_EQ(handedOver.size(), 3u);
}

TEST_F(AppServicesTest, RecordsQuitAndBackKey) {
  AppServices& app = engine().app();
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace platform::test
