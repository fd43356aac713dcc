#include "app/web/web_events.hpp"

#include <emscripten/html5.h>

#include <string_view>

#include "app/web/web_session.hpp"

namespace app {

namespace {

using platform::Vec2;

WebSession& sessionOf(void* data) {
  return *static_cast<WebSession*>(data);
}

// A point of the page (client CSS pixels) in the canvas's drawing-buffer pixels.
Vec2 pixels(const WebSession& session, long clientX, long clientY) {
  const auto s = static_cast<float>(session.pixelsPerCssPixel());
  const Vec2 corner = session.canvasCorner();
  return {(static_cast<float>(clientX) - corner.x) * s,
          (static_cast<float>(clientY) - corner.y) * s};
}

// Every touch the game sees is its own: the page neither scrolls nor zooms nor makes mouse
// events of it (true asks the browser not to).
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  WebSession& session = sessionOf(data);
  WebInput& input = session.input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged)
      continue;
    const Vec2 px = pixels(session, t.clientX, t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.fingerDown(t.identifier, px);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.fingerMove(t.identifier, px);
        break;
      default:
        input.fingerUp(t.identifier, px);
        break;
    }
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHEND)
    session.firstTouch();
  return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  WebSession& session = sessionOf(data);
  WebInput& input = session.input();
  const Vec2 px = pixels(session, e->clientX, e->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button == 0)
        input.mouseDown(px);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button == 0)
        input.mouseUp(px);
      break;
    default: {
      const auto s = static_cast<float>(session.pixelsPerCssPixel());
      input.mouseMove(
          Vec2(static_cast<float>(e->movementX) * s, static_cast<float>(e->movementY) * s),
          (e->buttons & 1) != 0);
      break;
    }
  }
  return EM_TRUE;
}

// The game's own keys only; the rest stay the browser's (reloading, its shortcuts).
bool gameKey(std::string_view code) {
  for (std::string_view k : {"KeyW", "KeyA", "KeyS", "KeyD", "ArrowUp", "ArrowDown", "ArrowLeft",
                             "ArrowRight", "Space", "KeyR", "KeyP", "Escape"}) {
    if (code == k)
      return true;
  }
  return false;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  const std::string_view code = e->code;
  if (!gameKey(code))
    return EM_FALSE;
  if (!e->repeat)
    sessionOf(data).input().key(code, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;
}

// The focus elsewhere (another window, the browser's own bars): nothing stays held.
EM_BOOL onBlur(int /*type*/, const EmscriptenFocusEvent* /*e*/, void* data) {
  sessionOf(data).input().releaseAll();
  return EM_FALSE;
}

}  // namespace

void listenToPage(WebSession& session) {
  const char* canvas = WebSession::kCanvas;
  void* data = &session;
  emscripten_set_touchstart_callback(canvas, data, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, data, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, data, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, data, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(canvas, data, EM_TRUE, onMouse);
  // Up and moves anywhere in the page, so a drag that leaves the canvas still ends; points are
  // taken from the page's corner, so they need no target.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, data, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, data, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, onBlur);
}

void stopListening() {
  const char* canvas = WebSession::kCanvas;
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

}  // namespace app
