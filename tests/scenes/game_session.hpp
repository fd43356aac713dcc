#pragma once
// The real game, held in-process through the automation driver on a fresh data folder: every
// press is a tap at a widget's rect, every check reads what the driver reads (scenes, widgets,
// preferences, the save record, the log).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/driver/driver_session.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/storage/json.hpp"
#include "scenes/catalogue.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes::test {

using platform::Json;

struct GameSession {
  explicit GameSession(std::string_view start = kFirstScene) {
    registerAll(fresh.engine);
    started = fresh.engine.scenes().loadImmediately(start);
  }

  Json ask(const Json& request) {
    auto reply = platform::parseJson(session.handle(request.dump()));
    EXPECT_TRUE(reply.has_value()) << request.dump();
    return reply.value_or(Json());
  }
  void step(double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds * 60.0));
    ask({{"cmd", "step"}, {"frames", frames}});
  }
  // Presses the widget and runs the frame that takes the press; a refused press fails the test.
  void press(const std::string& widget) {
    Json reply = ask({{"cmd", "press"}, {"widget", widget}});
    EXPECT_EQ(reply.value("ok", false), true) << widget << ": " << reply.dump();
    step(1.0 / 60.0);
  }
  void back(bool held) { ask({{"cmd", "input"}, {"back", held}}); }

  std::string active() { return ask({{"cmd", "scenes"}})["active"].get<std::string>(); }
  int pref(const std::string& key) {
    Json prefs = ask({{"cmd", "prefs"}})["prefs"];
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
  }
  Json save() { return ask({{"cmd", "save"}})["save"]; }
  // The widget on screen of that name or path, or null.
  Json widget(const std::string& name) {
    const Json reply = ask({{"cmd", "widgets"}});
    for (const Json& w : reply["widgets"]) {
      if (w["name"] == name || w["path"] == name)
        return w;
    }
    return Json(nullptr);
  }
  std::string text(const std::string& name) {
    Json w = widget(name);
    return w.is_null() ? std::string("<not on screen>") : w["text"].get<std::string>();
  }
  bool interactable(const std::string& name) {
    Json w = widget(name);
    return !w.is_null() && w["interactable"].get<bool>() && w["visible"].get<bool>();
  }
  // The log lines since the last call; the error lines among them are also kept in `errors`.
  std::vector<std::string> log() {
    for (const platform::LogLine& line : fresh.engine.log().lines()) {
      if (line.level == platform::LogLevel::Error)
        errors.push_back(line.text);
    }
    std::vector<std::string> out;
    const Json reply = ask({{"cmd", "log"}});
    for (const Json& line : reply["lines"])
      out.push_back(line.get<std::string>());
    return out;
  }
  std::vector<std::string> allErrors() {
    log();
    return errors;
  }

  platform::test::FreshEngine fresh;
  bool started = false;
  std::vector<std::string> errors;
  app::DriverSession session{fresh.engine};
};

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line)
      return true;
  }
  return false;
}

}  // namespace scenes::test
