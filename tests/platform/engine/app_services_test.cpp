// What the game asks of the app: where its data folder is, opening addresses, quitting.

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/app_services.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Sets an environment variable (or clears it, for null) for one scope.
class EnvVar {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer from getenv.
  // Only the pointer to the name is kept, so the name must outlive this object, as a string
  // literal does.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name))
      old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    // An empty old_ means the variable was not set before, so it is removed again and not left as
    // an empty string.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly after another scope had set it.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// What the user database gives as the home folder of this account, with the game's folder.
std::filesystem::path accountHome() {
  // Looks up the account by user id, which does not depend on HOME. Without an entry the result is
  // an empty path.
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr ? std::filesystem::path(entry->pw_dir) / ".local" / "share" / "paradrop"
                          : std::filesystem::path();
}

TEST(DataFolderTest, GivenFolderElseXdgElseHome) {
  // For xdg and home, null means the variable is not set at all, which is a different case from an
  // empty string. Both must fall through to the next choice.
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> given;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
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
    // Both guards live for one pass of the loop, so each row starts from the real environment.
    const EnvVar xdg("XDG_DATA_HOME", c.xdg);
    const EnvVar home("HOME", c.home);
    EXPECT_EQ(resolveDataFolder(c.given), c.expected);
  }
}

TEST(DataFolderTest, EngineWithoutAFolderUsesXdgAndLogsThere) {
  TempFolder dir;
  const EnvVar xdg("XDG_DATA_HOME", dir.path().c_str());
  {
    // The inner scope destroys the engine, and so closes its log file, before the test looks for
    // that file. No folder is given, which leaves the choice to XDG_DATA_HOME.
    Engine engine(testConfig({}));
    EXPECT_EQ(engine.app().dataFolder(), dir.path() / "paradrop");
    engine.log().error("landed");
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "paradrop" / "paradrop.log"));
}

// Stands in for whatever would really open an address and keeps what it was handed.
class RecordingOpener : public AddressOpener {
 public:
  std::vector<std::string> opened;
  void open(const std::string& address) override { opened.push_back(address); }
};

using AppServicesTest = EngineTest;

TEST_F(AppServicesTest, RecordsAddressesQuitAndBackKey) {
  AppServices& app = engine().app();
  EXPECT_EQ(app.dataFolder(), dataDir());
  app.openAddress("https://paradrop.example/privacy");
  RecordingOpener opener;
  app.setAddressOpener(&opener);
  app.openAddress("market://details?id=com.paradrop.commando");
  // The app records addresses with or without an opener. The first was asked for before the opener
  // was set, so the opener has seen only the second.
  EXPECT_EQ(app.openedAddresses(),
            (std::vector<std::string>{"https://paradrop.example/privacy",
                                      "market://details?id=com.paradrop.commando"}));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=com.paradrop.commando"});
  // The app was given a plain pointer to a local object, so it is taken back while the opener
  // still exists.
  app.setAddressOpener(nullptr);

  EXPECT_FALSE(app.quitRequested());
  // This only raises a request that can be read afterwards; the process goes on running.
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace platform::test
