// The driver's request handling in-process: a tiny scene with buttons in every state a press can
// meet, a dropdown whose open list hangs over a button, and a component that logs what the input
// and the random source give it, so a replay can be compared with the run it recorded.

#include "app/driver/driver_session.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_recording.hpp"
#include "platform/storage/json.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/platform/ui/ui_fixture.hpp"
#include "tests/support/fresh_engine.hpp"

namespace app {
namespace {

using platform::Json;
using platform::Rect;
using platform::test::FreshEngine;
using platform::test::placed;

// Logs each press of fire with a roll of the random source, and each button operation.
class Witness : public platform::Component {
 public:
  // The frame number in the line lets a test tell which frame a press got through in, not merely
  // that it did.
  void Go() { log().info("Go pressed at frame " + std::to_string(time().frameCount())); }
  void Chose(int option) { log().info("chose " + std::to_string(option)); }
  void onUpdate() override {
    auto& input = engine().system<platform::Input>();
    // A roll is drawn only when fire is pressed, so the count and order of rolls depend on the
    // input. That makes the log differ when a replay misses a press or starts from another seed.
    if (input.pressed(platform::InputButton::Fire))
      log().info("fire at frame " + std::to_string(time().frameCount()) + ", roll " +
                 std::to_string(engine().random().range(0, 1000000)));
    const platform::Vec2 look = input.look();
    // Frames with no look stay out of the log, so comparisons see only the frames where the input
    // was turned.
    if (look != platform::Vec2{0.0f})
      log().info("look " + std::to_string(look.x) + " " + std::to_string(look.y));
  }
  const platform::OperationTable& operations() const override {
    // The table is built once and shared by every Witness. Bindings find a method by these
    // strings, so they must match the names used in buildScene.
    static const platform::OperationTable kOperations =
        platform::OperationTable().add("Go", &Witness::Go).add("Chose", &Witness::Chose);
    return kOperations;
  }
};

void buildScene(platform::Engine& engine) {
  // Created first because every binding below refers to this component.
  auto& witness = engine.createObject("Witness").addComponent<Witness>();
  auto& canvas = platform::test::makeCanvas(engine, "Canvas");
  // Returns the button so that a caller can go on to change its state, as is done for Locked.
  auto bindGo = [&](platform::SceneObject& o) -> platform::Button& {
    auto& b = o.addComponent<platform::Button>();
    b.onClick().bind(platform::Binding{platform::Ref<platform::Component>(witness), "Go"});
    return b;
  };
  // Spans x 100 to 300 and y 100 to 180, so a press aims at its centre (200, 140) and a tap at
  // (250, 120) lands inside. Moving it breaks the points written out in the tests.
  bindGo(placed(canvas, "Play", Rect{100, 100, 200, 80}));
  bindGo(placed(canvas, "Locked", Rect{400, 100, 200, 80})).setInteractable(false);
  bindGo(placed(canvas, "Covered", Rect{700, 100, 200, 80}));
  // Reaches from 650 to 950 and from 50 to 250, so it hides the whole of Covered (700 to 900, 100
  // to 180). A plain image with no operation is enough to make the press be refused as covered.
  placed(canvas, "Curtain", Rect{650, 50, 300, 200}).addComponent<platform::Image>();
  auto& faded = placed(canvas, "FadedPanel", Rect{0, 500, 1920, 300});
  // The zero alpha sits on the panel, not on Ghost, so a press on Ghost is refused as hidden only
  // if the parent's group is taken into account.
  faded.addComponent<platform::ControlGroup>().setAlpha(0.0f);
  bindGo(placed(faded, "Ghost", Rect{100, 50, 200, 80}));
  // Its list opens downwards over the button under it: rows at y 540, 480 and 420.
  auto& choice =
      placed(canvas, "Choice", Rect{1200, 600, 300, 60}).addComponent<platform::Dropdown>();
  // The order matters: an option's index is what Chose logs and what ends its widget path, and the
  // first option is the one selected at the start.
  choice.setOptions({"Low", "High", "Ultra"});
  // The chosen index is handed on as the argument, so picking "High" logs "chose 1".
  choice.onValueChanged().bind(
      platform::Binding::passingValue(platform::Ref<platform::Component>(witness), "Chose"));
  // Covers y 470 to 530, which overlaps the rows starting at 480 and 420. Its centre, y 500, falls
  // in the "High" row, so an open list covers the point a press would use.
  bindGo(placed(canvas, "UnderList", Rect{1200, 470, 300, 60}));
}

// Members are built in the order they are declared: the engine must come before the driver session
// that refers to it. The frame callback keeps a pointer to this object, so a Session has to stay
// where it was built.
struct Session {
  explicit Session(std::uint64_t seed = 1) : fresh(seed) {
    // Capture is switched on before the scene loads, since logLines reads the captured lines.
    fresh.engine.log().setCapture(true);
    fresh.engine.scenes().registerScene("DriverTest", 0, buildScene);
    fresh.engine.scenes().loadImmediately("DriverTest");
  }
  // Sends one request line and parses the reply. An unreadable reply fails the test but returns a
  // null value, because gtest's ASSERT macros cannot be used in a function that returns something.
  Json ask(const std::string& line) {
    auto reply = platform::parseJson(session.handle(line));
    EXPECT_TRUE(reply.has_value()) << line;
    return reply.value_or(Json());
  }
  // Gives the whole log since the session began and takes nothing out of it, unlike the "log"
  // command, which hands over only the lines new since the last ask.
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    for (const auto& l : fresh.engine.log().lines())
      out.push_back(l.text);
    return out;
  }

  struct Seeded : FreshEngine {
    // Seeding happens while the first member is built, so the random source is set before the
    // scene loads or any frame runs.
    explicit Seeded(std::uint64_t seed) { engine.random().reseed(seed); }
  } fresh;
  // A replay's writes go in before the frames they were made at, as a run's own frames feed them.
  std::optional<platform::InputReplay> replay;
  // The number is the most frames one step may ask for and appears in the error texts below. The
  // callback runs one frame and looks at replay each time, so a replay can be put in after
  // construction.
  DriverSession session{fresh.engine, 10'000'000, [this] {
                          if (replay)
                            replay->feed(fresh.engine.system<platform::Input>(),
                                         fresh.engine.time().frameCount());
                          fresh.engine.runFrame();
                        }};
};

TEST(DriverSession, BadLinesGetAnErrorReplyAndTheSessionGoesOn) {
  Session s;
  struct Case {
    std::string line;
    std::string error;
  };
  // All of these go to one session in turn, so a request that left something behind would show in
  // the checks after the loop.
  const std::vector<Case> cases = {
      {"not json", "not a JSON line"},
      {"[1,2]", "a request is a JSON object"},
      {R"({"id":7})", "no \"cmd\" string"},
      {R"({"id":7,"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"step"})", "step takes \"frames\" or \"seconds\""},
      {R"({"cmd":"step","frames":-1})", "\"frames\" must be a whole number from 0 to 10000000"},
      {R"({"cmd":"step","frames":1.5})", "\"frames\" must be a whole number from 0 to 10000000"},
      {R"({"cmd":"step","frames":1e12})", "\"frames\" must be a whole number from 0 to 10000000"},
      {R"({"cmd":"tap","x":"left","y":3})", "tap takes numbers \"x\" and \"y\""},
      {R"({"cmd":"input","move":[1]})", "\"move\" must be two finite numbers"},
      {R"({"cmd":"input","fire":1})", "\"fire\" must be true or false"},
      {R"({"cmd":"input","aim":"held"})", "\"aim\" must be true or false"},
      {R"({"cmd":"input","focusLost":0})", "\"focusLost\" must be true or false"},
      {R"({"cmd":"objects","tag":3})", "\"tag\" must be a string"},
      {R"({"cmd":"press","widget":"Locked"})", "widget \"Locked\" is not interactable"},
      {R"({"cmd":"press","widget":"Covered"})", "widget \"Covered\" is covered"},
      {R"({"cmd":"press","widget":"Ghost"})", "widget \"Ghost\" is hidden"},
      {R"({"cmd":"press","widget":"Nowhere"})", "no widget \"Nowhere\" on screen"},
      {R"({"cmd":"screenshot","file":"a.png"})",
       "no window: screenshots need the desktop front end"},
  };
  for (const Case& c : cases) {
    Json reply = s.ask(c.line);
    // The fallbacks are chosen to fail: a reply without "ok" reads as true, and one without
    // "error" as an empty text.
    EXPECT_EQ(reply.value("ok", true), false) << c.line;
    EXPECT_EQ(reply.value("error", std::string()), c.error) << c.line;
  }
  // A refused input request changes nothing, not even its valid parts.
  EXPECT_EQ(s.ask(R"({"cmd":"input","fire":true,"jump":"yes"})")["ok"], false);
  // Frame 2 shows that no refused request ran a frame. The time is two frames of 1/60 s.
  EXPECT_EQ(s.ask(R"({"id":"after","cmd":"step","frames":2})"),
            Json::parse(R"({"id":"after","ok":true,"frame":2,"time":0.03333333333333333})"));
  EXPECT_FALSE(s.fresh.engine.system<platform::Input>().held(platform::InputButton::Fire));
}

TEST(DriverSession, AnInputRequestHoldsAimAndReportsALostFocusAsAWindowWould) {
  Session s;
  auto& input = s.fresh.engine.system<platform::Input>();
  s.ask(R"({"cmd":"input","aim":true,"fire":true,"move":[0,1]})");
  s.ask(R"({"cmd":"step","frames":1})");
  EXPECT_TRUE(input.held(platform::InputButton::Aim));
  EXPECT_FALSE(input.focusLost());
  EXPECT_EQ(s.ask(R"({"cmd":"input","focusLost":true})")["ok"], true);
  // The request alone is not enough; its effect is looked for after a frame has run. Aim, fire and
  // move were never released by a request, so the lost focus must have cleared them.
  s.ask(R"({"cmd":"step","frames":1})");
  EXPECT_TRUE(input.focusLost());
  EXPECT_FALSE(input.held(platform::InputButton::Aim)) << "everything is let go with it";
  EXPECT_FALSE(input.held(platform::InputButton::Fire));
  EXPECT_EQ(input.move(), platform::Vec2(0.0f));
}

TEST(DriverSession, PressAndTapReachTheButtonInsideTheNextFrame) {
  Session s;
  Json press = s.ask(R"({"id":1,"cmd":"press","widget":"Play"})");
  EXPECT_EQ(press["id"], 1);
  EXPECT_EQ(press["ok"], true);
  EXPECT_EQ(press["at"], Json::array({200.0f, 140.0f}));
  // Nothing is pressed between frames.
  EXPECT_TRUE(s.logLines().empty() || s.logLines().back().rfind("Go pressed", 0) != 0);
  s.ask(R"({"cmd":"step","frames":1})");
  s.ask(R"({"cmd":"tap","x":250,"y":120})");
  s.ask(R"({"cmd":"tap","x":5,"y":5})");  // on nothing
  // Both taps are waiting for this one frame. The tap on nothing must not swallow the one on Play,
  // which is why a second press is expected at frame 2.
  s.ask(R"({"cmd":"step","frames":1})");
  std::vector<std::string> presses;
  for (const std::string& line : s.logLines()) {
    // rfind with position 0 can match only at the start, so this is a prefix test that skips other
    // log lines.
    if (line.rfind("Go pressed", 0) == 0)
      presses.push_back(line);
  }
  EXPECT_EQ(presses, (std::vector<std::string>{"Go pressed at frame 1", "Go pressed at frame 2"}));
}

TEST(DriverSession, QueriesDescribeTheSceneAsItStands) {
  Session s;
  Json widgets = s.ask(R"({"cmd":"widgets"})")["widgets"];
  Json play;
  // Looked up by name so that the test does not depend on the order widgets are listed in.
  for (const Json& w : widgets) {
    if (w["name"] == "Play")
      play = w;
  }
  ASSERT_TRUE(play.is_object()) << widgets.dump();
  EXPECT_EQ(play["kind"], "Button");
  EXPECT_EQ(play["operation"], "Go");
  EXPECT_EQ(play["interactable"], true);
  EXPECT_EQ(play["visible"], true);
  EXPECT_EQ(play["rect"], Json::array({100.0f, 100.0f, 200.0f, 80.0f}));
  EXPECT_EQ(play["path"], "Canvas/Play");

  Json objects = s.ask(R"({"cmd":"objects","component":"Witness"})")["objects"];
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["name"], "Witness");
  EXPECT_EQ(objects[0]["position"], Json::array({0.0f, 0.0f, 0.0f}));
  // A query that matches nothing succeeds with an empty list, whereas pressing an unknown widget
  // is an error.
  EXPECT_EQ(s.ask(R"({"cmd":"objects","name":"Nobody"})")["objects"], Json::array());

  Json scenes = s.ask(R"({"cmd":"scenes"})");
  EXPECT_EQ(scenes["active"], "DriverTest");
  EXPECT_EQ(scenes["loaded"], Json::array({"DriverTest"}));
  EXPECT_EQ(s.ask(R"({"cmd":"save"})")["save"], Json(nullptr));
  EXPECT_TRUE(s.ask(R"({"cmd":"prefs"})")["prefs"].is_object());

  s.fresh.engine.log().info("first");
  // Only the last line is checked, since this first ask may also bring lines logged earlier.
  EXPECT_EQ(s.ask(R"({"cmd":"log"})")["lines"].back(), "first");
  EXPECT_EQ(s.ask(R"({"cmd":"log"})")["lines"], Json::array()) << "only lines since the last ask";

  EXPECT_FALSE(s.session.quitRequested());
  // Quitting still gets a normal reply and only raises a flag, which the owner of the session has
  // to read.
  EXPECT_EQ(s.ask(R"({"id":9,"cmd":"quit"})"), Json::parse(R"({"id":9,"ok":true})"));
  EXPECT_TRUE(s.session.quitRequested());
}

TEST(DriverSession, AnOpenDropdownsOptionsAreWidgetsAndATapOnOneChoosesIt) {
  Session s;
  auto options = [&] {
    Json rows = Json::array();
    // The reply is kept in a variable because looping straight over a part of a temporary would
    // leave the loop reading a destroyed object.
    const Json reply = s.ask(R"({"cmd":"widgets"})");
    for (const Json& w : reply["widgets"]) {
      if (w["kind"] == "DropdownOption")
        rows.push_back(w);
    }
    return rows;
  };
  // Collects choices and button presses together and in order, so a tap that leaked through the
  // list to UnderList would show up.
  auto chosen = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : s.logLines()) {
      if (line.rfind("chose", 0) == 0 || line.rfind("Go pressed", 0) == 0)
        lines.push_back(line);
    }
    return lines;
  };
  EXPECT_EQ(options(), Json::array()) << "a closed dropdown lists no options";

  // The centre of the closed box, which spans 1200 to 1500 by 600 to 660.
  s.ask(R"({"cmd":"tap","x":1350,"y":630})");
  s.ask(R"({"cmd":"step","frames":1})");
  const Json rows = options();
  ASSERT_EQ(rows.size(), 3u) << rows.dump();
  struct Row {
    const char* text;
    float y;
    bool selected;
  };
  // Each row is as tall as the box and hangs from its lower edge: 600 - 60 = 540, then 480 and
  // 420.
  const Row want[] = {{"Low", 540.0f, true}, {"High", 480.0f, false}, {"Ultra", 420.0f, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(want[i].text);
    EXPECT_EQ(rows[i]["name"], want[i].text);
    EXPECT_EQ(rows[i]["text"], want[i].text);
    EXPECT_EQ(rows[i]["path"], "Canvas/Choice/" + std::to_string(i));
    EXPECT_EQ(rows[i]["rect"], Json::array({1200.0f, want[i].y, 300.0f, 60.0f}));
    EXPECT_EQ(rows[i]["selected"], want[i].selected);
    EXPECT_EQ(rows[i]["interactable"], true);
    EXPECT_EQ(rows[i]["operation"], "Chose");
  }

  // The row over the button takes the tap; the button under the list is not pressed.
  s.ask(R"({"cmd":"tap","x":1350,"y":500})");
  s.ask(R"({"cmd":"step","frames":1})");
  EXPECT_EQ(chosen(), std::vector<std::string>{"chose 1"});
  EXPECT_EQ(options(), Json::array()) << "choosing closes the list";

  // A tap beside the list closes it and chooses nothing; the button it covered is back.
  s.ask(R"({"cmd":"tap","x":1350,"y":630})");
  s.ask(R"({"cmd":"step","frames":1})");
  ASSERT_EQ(options().size(), 3u);
  // The refused press must leave nothing waiting, or a "Go pressed at frame 4" would turn up in
  // the final list.
  EXPECT_EQ(s.ask(R"({"cmd":"press","widget":"UnderList"})")["error"],
            "widget \"UnderList\" is covered");
  s.ask(R"({"cmd":"tap","x":5,"y":900})");
  s.ask(R"({"cmd":"step","frames":1})");
  EXPECT_EQ(options(), Json::array());
  EXPECT_EQ(s.ask(R"({"cmd":"press","widget":"UnderList"})")["ok"], true);
  s.ask(R"({"cmd":"step","frames":1})");

  // An option can be pressed by its path too, checked as any widget is.
  EXPECT_EQ(s.ask(R"({"cmd":"press","widget":"Canvas/Choice/2"})")["error"],
            "no widget \"Canvas/Choice/2\" on screen");
  s.ask(R"({"cmd":"tap","x":1350,"y":630})");
  s.ask(R"({"cmd":"step","frames":1})");
  // The centre of the third row: 1200 + 300 / 2 = 1350 and 420 + 60 / 2 = 450.
  EXPECT_EQ(s.ask(R"({"cmd":"press","widget":"Canvas/Choice/2"})")["at"],
            Json::array({1350.0f, 450.0f}));
  s.ask(R"({"cmd":"step","frames":1})");
  // UnderList was pressed in the fifth step of one frame, hence frame 5. The exact list also
  // proves that the taps which opened or closed the dropdown logged nothing.
  EXPECT_EQ(chosen(), (std::vector<std::string>{"chose 1", "Go pressed at frame 5", "chose 2"}));
}

// Drives a session with inputs, records them, and returns the log and the recording.
std::pair<std::vector<std::string>, std::vector<platform::TimedInputEvent>> drivenRun(
    std::uint64_t seed) {
  Session s(seed);
  auto& input = s.fresh.engine.system<platform::Input>();
  // Must be on before the first request, or the replay would lack the earliest events.
  input.setRecording(true);
  // The steps add up to 3 + 2 + 4 + 3 = 12 frames. Fire goes down for frame 4, is let go for frame
  // 6 and goes down again for frame 10; without the release the second request would be no new
  // press and there would be one roll fewer.
  for (const char* line :
       {R"({"cmd":"step","frames":3})", R"({"cmd":"input","fire":true,"look":[0.5,-0.25]})",
        R"({"cmd":"step","frames":2})", R"({"cmd":"input","fire":false,"look":[0,0]})",
        R"({"cmd":"press","widget":"Play"})", R"({"cmd":"step","frames":4})",
        R"({"cmd":"input","fire":true})", R"({"cmd":"step","frames":3})"})
    s.ask(line);
  return {s.logLines(), input.recorded()};
}

std::vector<std::string> replayedRun(std::uint64_t seed,
                                     const std::vector<platform::TimedInputEvent>& events) {
  Session s(seed);
  // Put in before the first step, so that events are fed from the first frame on.
  s.replay.emplace(events);
  // Has to equal the total number of frames in drivenRun. The step is the only request sent, so
  // every press in this log comes from the recorded events.
  s.ask(R"({"cmd":"step","frames":12})");
  return s.logLines();
}

TEST(DriverSession, AReplayOfARecordedSessionGivesTheSameLogAndAnotherSeedDoesNot) {
  auto [log, events] = drivenRun(5);
  ASSERT_FALSE(events.empty());
  // Through the file format too: what is written is what is read.
  std::string error;
  platform::InputRecording recording;
  // replayedRun takes its seed as an argument and not from here, so this value and the 5s in the
  // calls must be kept equal by hand.
  recording.seed = 5;
  recording.scene = "DriverTest";
  recording.events = events;
  auto text = platform::recordingToText(recording);
  auto back = platform::recordingFromText(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->events, events);

  EXPECT_EQ(replayedRun(5, back->events), log);
  // The events are the same, so only the rolls can differ. Two rolls from a range of a million
  // make a chance match between the seeds very unlikely.
  EXPECT_NE(replayedRun(6, back->events), log) << "the fire presses roll the random source";
}

}  // namespace
}  // namespace app
