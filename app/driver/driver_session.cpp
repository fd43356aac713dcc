/*
 * Answers automation requests about a running engine, one JSON line in and one out. handle parses
 * the line, dispatch picks a method by "cmd", and that method returns either a fail object or an
 * ok object with its results added. Taps, presses and controls only change state; the game meets
 * them when a later step runs frames through runFrame. The look rate is kept in the session
 * between requests, because it has to be added again before each frame. A quit request only sets a
 * flag, which the loop that owns the session has to check.
 */
#include "app/driver/driver_session.hpp"

#include "app/driver/widget_lookup.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/nyx_save_data.hpp"
#include "core/preference_access.hpp"
#include "core/save_file.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace app {

namespace {

using platform::Json;

Json fail(std::string message) {
  Json r = Json::object();
  r["ok"] = false;
  r["error"] = std::move(message);
  return r;
}

Json ok() {
  Json r = Json::object();
  r["ok"] = true;
  return r;
}

Json vec(platform::Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

// Two finite numbers at `key`, or nullopt.
std::optional<platform::Vec2> readVec2(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    return std::nullopt;
  const platform::Vec2 v{(*it)[0].get<float>(), (*it)[1].get<float>()};
  // Tested after the narrowing: 1e300 is finite as a double but lies outside a float's range.
  if (!std::isfinite(v.x) || !std::isfinite(v.y))
    return std::nullopt;
  return v;
}

// A missing key, a value of another type and a number that is not finite all give nullopt, so
// callers need a single test.
std::optional<double> readNumber(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number())
    return std::nullopt;
  const double v = it->get<double>();
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

DriverSession::DriverSession(platform::Engine& engine, std::uint64_t maxStepFrames,
                             FrameRunner runFrame)
    : engine_(engine), maxStepFrames_(maxStepFrames), runFrame_(std::move(runFrame)) {
  // Calling an empty std::function throws, so a session made without a runner gets the engine's
  // own frame.
  if (!runFrame_)
    runFrame_ = [&engine] { engine.runFrame(); };
  // Made now so the pointer presses queued before the first frame reach the widgets in it.
  (void)engine_.system<platform::UiSystem>();
  (void)engine_.system<platform::Input>();
}

std::string DriverSession::tooLongReply(std::size_t bytes) {
  return fail("request line too long: " + std::to_string(bytes) + " bytes, at most " +
              std::to_string(kMaxLineBytes))
      .dump();
}

std::string DriverSession::handle(std::string_view line) {
  // The limit itself still passes: 1048576 bytes are parsed, 1048577 are refused.
  if (line.size() > kMaxLineBytes)
    return tooLongReply(line.size());
  auto request = platform::parseJson(line);
  if (!request)
    return fail("not a JSON line").dump();
  Json reply = Json::object();
  // Echoed whatever its type, and copied before the dispatch, so a failed request carries its id
  // too and the client can match the reply. A line that does not parse has no id to return.
  if (request->is_object() && request->contains("id"))
    reply["id"] = (*request)["id"];
  // Valid JSON that is not an object, such as [1], gets an error reply here and does not reach
  // dispatch, which looks up keys.
  Json result = request->is_object() ? dispatch(*request) : fail("a request is a JSON object");
  for (auto& [key, value] : result.items())
    reply[key] = value;
  // Bytes that are not UTF-8 (a widget text, a name) print as U+FFFD instead of failing.
  return platform::dumpJsonPretty(reply, -1);
}

Json DriverSession::dispatch(const Json& request) {
  auto cmd = platform::readString(request, "cmd");
  if (!cmd)
    return fail("no \"cmd\" string");
  if (*cmd == "step")
    return step(request);
  if (*cmd == "scenes")
    return scenes();
  if (*cmd == "objects")
    return objects(request);
  if (*cmd == "widgets")
    return widgets();
  if (*cmd == "tap")
    return tap(request);
  if (*cmd == "press")
    return press(request);
  if (*cmd == "input")
    return input(request);
  if (*cmd == "prefs")
    return prefs();
  if (*cmd == "save")
    return save();
  if (*cmd == "log")
    return log();
  if (*cmd == "screenshot")
    return fail("no window: screenshots need the desktop front end");
  if (*cmd == "quit") {
    // Nothing is torn down here: the reply still has to go out, and the caller sees the flag
    // through quitRequested.
    quit_ = true;
    return ok();
  }
  return fail("unknown command \"" + *cmd + "\"");
}

void DriverSession::runFrame() {
  // The look is a rate per frame: with [2, 0] held, a step of 3 frames adds 2 three times. Zero
  // adds nothing, so the call is skipped.
  if (lookPerFrame_ != platform::Vec2{0.0f})
    engine_.system<platform::Input>().addLook(lookPerFrame_);
  runFrame_();
}

// Turns either form of the request into a whole number of frames, checks it against the limit,
// then runs them one by one. The count stays a double, which is exact for whole numbers far beyond
// the default limit of 10000000.
Json DriverSession::step(const Json& request) {
  const bool hasFrames = request.contains("frames");
  const bool hasSeconds = request.contains("seconds");
  // True when both are given as well as when neither is.
  if (hasFrames == hasSeconds)
    return fail("step takes \"frames\" or \"seconds\"");
  const double most = static_cast<double>(maxStepFrames_);
  double frames = 0.0;
  if (hasFrames) {
    auto n = readNumber(request, "frames");
    if (!n || *n < 0.0 || *n != std::floor(*n) || *n > most)
      return fail("\"frames\" must be a whole number from 0 to " + std::to_string(maxStepFrames_));
    frames = *n;
  } else {
    auto s = readNumber(request, "seconds");
    const double step = engine_.config().fixedStep;
    if (!s || *s < 0.0 || *s / step > most)
      return fail("\"seconds\" must be a number from 0 to the length of " +
                  std::to_string(maxStepFrames_) + " frames");
    // Rounds a part of a frame up: with a fixed step of 0.02, 0.05 seconds is 2.5 and runs 3
    // frames. Taking off 1e-9 keeps a quotient that division left a hair above 3 from becoming 4.
    // Zero seconds runs no frame.
    frames = std::ceil(*s / step - 1e-9);
  }
  for (double i = 0.0; i < frames; i += 1.0) {
    // Asked before each frame, so a step of 0 frames never counts as cut short. A step that is cut
    // short still replies ok; the frame count in the reply shows how far the game got. Once set,
    // `cutShort_` stays set for the session.
    if (engine_.app().quitRequested() || (stop_ && stop_())) {
      cutShort_ = true;
      break;
    }
    runFrame();
  }
  Json r = ok();
  r["frame"] = engine_.time().frameCount();
  r["time"] = engine_.time().time();
  // The game's own quit (its EXIT button) ends the session once this reply is out.
  if (engine_.app().quitRequested())
    r["quit"] = true;
  return r;
}

Json DriverSession::scenes() {
  Json r = ok();
  r["active"] = engine_.scenes().activeSceneName();
  r["loaded"] = engine_.scenes().loadedScenes();
  return r;
}

// The filters combine: an object is listed only if it matches each one given, and with none given
// all objects are listed.
Json DriverSession::objects(const Json& request) {
  std::optional<std::string> name, tag, component;
  for (auto [key, out] :
       {std::pair{"name", &name}, std::pair{"tag", &tag}, std::pair{"component", &component}}) {
    if (!request.contains(key))
      continue;
    *out = platform::readString(request, key);
    // A filter of the wrong type is refused, because ignoring it would return objects the client
    // meant to leave out.
    if (!*out)
      return fail(std::string("\"") + key + "\" must be a string");
  }
  Json list = Json::array();
  for (platform::SceneObject* object : engine_.objects()) {
    if ((name && object->name() != *name) || (tag && object->tag() != *tag))
      continue;
    Json types = Json::array();
    // Starts true when no component was asked for. The || below then stops before `*component`,
    // which would be empty. The loop goes on after a match because the reply lists all the
    // object's component types.
    bool hasComponent = !component;
    for (const auto& c : object->components()) {
      const std::string type = c->typeName();
      hasComponent = hasComponent || type == *component;
      types.push_back(type);
    }
    if (!hasComponent)
      continue;
    Json o = Json::object();
    o["name"] = object->name();
    o["tag"] = object->tag();
    o["active"] = object->activeInHierarchy();
    o["position"] = vec(object->position());
    o["components"] = std::move(types);
    list.push_back(std::move(o));
  }
  Json r = ok();
  r["objects"] = std::move(list);
  return r;
}

Json DriverSession::widgets() {
  Json list = Json::array();
  const auto& ui = engine_.system<platform::UiSystem>();
  for (const platform::UiDrawItem& item : ui.drawList()) {
    platform::Widget& widget = *item.widget;
    // Widgets that are not selectable, such as plain texts, are listed too, with `interactable`
    // false and an empty operation.
    auto* selectable = dynamic_cast<platform::Selectable*>(&widget);
    Json w = Json::object();
    w["name"] = widget.object().name();
    w["path"] = widgetPath(widget.object());
    w["kind"] = widget.typeName();
    w["text"] = widgetText(widget);
    w["visible"] = item.alpha > 0.0f;
    w["interactable"] = selectable != nullptr && selectable->isInteractable();
    w["rect"] = Json::array({item.rect.x, item.rect.y, item.rect.width, item.rect.height});
    w["operation"] = widgetOperation(widget);
    list.push_back(std::move(w));
  }
  // An open dropdown's list lies over everything: its rows come last, one widget each, so a
  // client chooses an option as a player does, by tapping its row.
  for (const platform::UiOptionItem& row : ui.openOptions()) {
    const platform::Dropdown& dropdown = *row.dropdown;
    const std::string& option = dropdown.options()[static_cast<std::size_t>(row.index)];
    Json w = Json::object();
    w["name"] = option;
    // The dropdown's path plus the row's index, such as "Menu/Quality/2". It tells rows with equal
    // texts apart, and press accepts it as a widget name while the list is open.
    w["path"] = optionPath(dropdown, row.index);
    w["kind"] = std::string(kOptionKind);
    w["text"] = option;
    w["visible"] = row.alpha > 0.0f;
    w["interactable"] = dropdown.isInteractable();
    w["rect"] = Json::array({row.rect.x, row.rect.y, row.rect.width, row.rect.height});
    // A row has no operation of its own, so it reports the one bound to its dropdown.
    w["operation"] = widgetOperation(*row.dropdown);
    w["selected"] = row.index == dropdown.value();
    list.push_back(std::move(w));
  }
  Json r = ok();
  r["widgets"] = std::move(list);
  return r;
}

// Works in the coordinates that widgets reports: a rect of [100, 40, 60, 20] has its centre at
// (130, 50), the point press would tap. Whether anything lies there is not checked.
Json DriverSession::tap(const Json& request) {
  auto x = readNumber(request, "x");
  auto y = readNumber(request, "y");
  if (!x || !y)
    return fail("tap takes numbers \"x\" and \"y\"");
  engine_.system<platform::Input>().tap({static_cast<float>(*x), static_cast<float>(*y)});
  return ok();
}

// Finds the widget by name or slash path and taps its centre. pressPointNamed gives no point, only
// a reason, when the widget is absent, hidden, covered or not interactable, so such a press queues
// nothing. The reply's "at" is the point tapped.
Json DriverSession::press(const Json& request) {
  auto name = platform::readString(request, "widget");
  if (!name)
    return fail("press takes a \"widget\" name");
  const PressPoint point = pressPointNamed(engine_.system<platform::UiSystem>(), *name);
  if (!point.at)
    return fail(point.error);
  engine_.system<platform::Input>().tap(*point.at);
  Json r = ok();
  r["at"] = Json::array({point.at->x, point.at->y});
  return r;
}

// A control left out of the request keeps its state, so a client sends only what changes.
Json DriverSession::input(const Json& request) {
  auto& in = engine_.system<platform::Input>();
  // Checked whole before anything is applied, so a bad request changes nothing.
  std::optional<platform::Vec2> move, look;
  if (request.contains("move") && !(move = readVec2(request, "move")))
    return fail("\"move\" must be two finite numbers");
  if (request.contains("look") && !(look = readVec2(request, "look")))
    return fail("\"look\" must be two finite numbers");
  struct Held {
    const char* key;
    platform::InputButton button;
    // Unset leaves the button as it is, while false lets it go.
    std::optional<bool> value;
  };
  std::vector<Held> held = {
      {"fire", platform::InputButton::Fire, {}},     {"jump", platform::InputButton::Jump, {}},
      {"reload", platform::InputButton::Reload, {}}, {"back", platform::InputButton::Back, {}},
      {"pause", platform::InputButton::Pause, {}},   {"aim", platform::InputButton::Aim, {}}};
  for (Held& h : held) {
    if (!request.contains(h.key))
      continue;
    if (!(h.value = platform::readBool(request, h.key)))
      return fail(std::string("\"") + h.key + "\" must be true or false");
  }
  std::optional<bool> focusLost;
  if (request.contains("focusLost") && !(focusLost = platform::readBool(request, "focusLost")))
    return fail("\"focusLost\" must be true or false");
  if (move)
    in.setMove(*move);
  // Held here for runFrame to add before each frame; it replaces the earlier rate and does not add
  // to it.
  if (look)
    lookPerFrame_ = *look;
  for (const Held& h : held) {
    if (h.value)
      in.setHeld(h.button, *h.value);
  }
  // As a window that loses the focus tells it: everything let go, then the news.
  if (focusLost.value_or(false)) {
    // Comes after the other controls, so losing the focus wins over a move or button in the same
    // request. The look rate is the session's own, so it is cleared separately from releaseAll.
    lookPerFrame_ = platform::Vec2{0.0f};
    in.releaseAll();
    in.loseFocus();
  }
  return ok();
}

Json DriverSession::prefs() {
  Json values = Json::object();
  for (const platform::PreferenceEntry& e : game::preferenceStore(engine_).entries())
    values[e.key] = e.value;
  Json r = ok();
  r["prefs"] = std::move(values);
  return r;
}

Json DriverSession::save() {
  Json r = ok();
  const auto& record = game::Nyx_SaveData::Instance();
  // Without a record the reply holds null, so a client can tell that from a record with values in
  // it.
  r["save"] = record ? game::saveRecordJson(*record) : Json(nullptr);
  return r;
}

Json DriverSession::log() {
  Json lines = Json::array();
  for (const platform::LogLine& line : engine_.log().lines())
    lines.push_back(line.text);
  // Cleared once the lines are copied, so each log request returns what was captured since the one
  // before, and repeated requests do not repeat lines.
  engine_.log().clearCaptured();
  Json r = ok();
  r["lines"] = std::move(lines);
  return r;
}

}  // namespace app
