#include "app/web/web_game.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <new>

#include "app/render/gl_api.hpp"
#include "app/web/web_presenter.hpp"
#include "app/web/web_session.hpp"
#include "core/save_on_quit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/frame_pacer.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/json.hpp"

// In page/library.js.
extern "C" {
void paradrop_page_ended(int code, int quit);
void paradrop_storage_sync();
}

namespace app {

namespace {

// The page's run: main has returned, so the run is kept here until it ends.
std::unique_ptr<WebGame> theGame;

EM_BOOL onAnimationFrame(double time, void* game) {
  return static_cast<WebGame*>(game)->frame(time) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* game) {
  static_cast<WebGame*>(game)->setVisible(!e->hidden);
  return EM_FALSE;
}

// A frame that comes this much sooner than the cap's interval still runs: animation frames keep
// the display's beat, which jitters a little.
constexpr double kCapSlackMs = 2.0;

}  // namespace

WebGame::WebGame(const RunOptions& options, const PageOptions& page)
    : loop_(options, webPresenter(page.fixedStep, engine_, session_), nullptr), page_(page) {}

WebGame::~WebGame() {
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

WebGame* WebGame::current() {
  return theGame.get();
}

bool WebGame::start(const RunOptions& options, const PageOptions& page) {
  std::unique_ptr<WebGame> game(new WebGame(options, page));
  if (game->loop_.start() != 0)
    return false;
  if (!game->session_) {
    // The run went on headless (no WebGL 2): the page has nothing to show it with.
    game->loop_.finish();
    return false;
  }
  theGame = std::move(game);
  emscripten_set_visibilitychange_callback(theGame.get(), EM_TRUE, onVisibility);
  EmscriptenVisibilityChangeEvent now;
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden)
    theGame->setVisible(false);
  else
    theGame->requestFrames();
  return true;
}

void WebGame::requestFrames() {
  if (framesRequested_ || over_)
    return;
  framesRequested_ = true;
  emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

bool WebGame::frame(double time) {
  if (!visible_ || over_) {
    framesRequested_ = false;
    return false;
  }
  // The player's cap (30 a second, say) lets every other animation frame of a 60 Hz screen by.
  if (!page_.fixedStep && lastFrameAt_ >= 0.0 && time - lastFrameAt_ < capMs() - kCapSlackMs)
    return true;
  lastFrameAt_ = time;
  const double before = emscripten_get_now();
  bool more = false;
  try {
    more = loop_.runFrame();
    if (page_.finishFrames)
      glFinish();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "paradrop: out of memory; the run stops\n");
    loop_.writeHeldBack();
    more = false;
  }
  frameWorkMs_ = emscripten_get_now() - before;
  frameWorkMsTotal_ += frameWorkMs_;
  ++framesShown_;
  if (!more) {
    end();
    framesRequested_ = false;
    return false;
  }
  return true;
}

double WebGame::capMs() const {
  if (page_.maxFps)
    return *page_.maxFps > 0 ? 1000.0 / *page_.maxFps : 0.0;
  return engine_->system<platform::FramePacer>().minimumFrameSeconds() * 1000.0;
}

void WebGame::setVisible(bool visible) {
  if (visible == visible_ || over_)
    return;
  visible_ = visible;
  session_->setPageVisible(visible);
  if (visible) {
    // The time away is no frame of the game: the first one back is as long as one frame.
    lastFrameAt_ = -1.0;
    requestFrames();
    return;
  }
  ++framesHidden_;
  // The game finds the pause asked for in its first frame back, as a player pressing it; what
  // the run held back goes to storage now, as the page may never be shown again.
  engine_->system<platform::Input>().setHeld(platform::InputButton::Pause, true);
  engine_->system<platform::Input>().setHeld(platform::InputButton::Pause, false);
  game::saveHeldBackState(*engine_);
  paradrop_storage_sync();
}

void WebGame::end() {
  over_ = true;
  const bool quit = engine_->app().quitRequested();
  const int code = loop_.finish();
  paradrop_storage_sync();
  paradrop_page_ended(code, quit ? 1 : 0);
}

std::string WebGame::status() const {
  platform::Json s = platform::Json::object();
  s["ok"] = true;
  s["frames"] = engine_->time().frameCount();
  s["time"] = engine_->time().time();
  s["scene"] = engine_->scenes().activeSceneName();
  s["visible"] = visible_;
  s["over"] = over_;
  s["canvas"] = platform::Json::array({session_->canvasWidth(), session_->canvasHeight()});
  s["frameWorkMs"] = frameWorkMs_;
  s["frameWorkMsTotal"] = frameWorkMsTotal_;
  s["drawMsTotal"] = session_->frontEnd().drawMsTotal();
  s["draws"] = session_->frontEnd().lastStats().drawCalls;
  s["triangles"] = session_->frontEnd().lastStats().triangles;
  s["framesShown"] = framesShown_;
  s["hiddenTimes"] = framesHidden_;
  return s.dump();
}

std::string WebGame::answer(const std::string& request) {
  platform::Json parsed = platform::Json::parse(request, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string())
    return R"({"ok":false,"error":"a question is an object with a \"cmd\""})";
  const std::string cmd = parsed["cmd"].get<std::string>();
  if (cmd == "status")
    return status();
  if (cmd != "scenes" && cmd != "objects" && cmd != "widgets" && cmd != "prefs" && cmd != "save")
    return R"({"ok":false,"error":"the page answers status, scenes, objects, widgets, prefs and save"})";
  if (!questions_)
    questions_ = std::make_unique<DriverSession>(*engine_);
  return questions_->handle(request);
}

}  // namespace app
