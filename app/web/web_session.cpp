/*
 * Sets up the canvas's WebGL context, sound, front end and input for one engine, and takes them
 * down again. Page events reach the input between frames; beginFrame then fits the canvas to the
 * page, samples the pads and has the input settle the frame's move and look. The engine holds
 * plain pointers to the front end and the sound, which the session owns, so the order of setup and
 * teardown matters.
 */
#include "app/web/web_session.hpp"

#include <emscripten/html5.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/render/gl_api.hpp"
#include "app/render/ui_fonts.hpp"
#include "app/web/canvas_size.hpp"
#include "app/web/web_events.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"

// In page/library.js.
extern "C" void paradrop_canvas_corner(double* left, double* top);

namespace app {

namespace {

std::string glString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "?";
}

}  // namespace

std::unique_ptr<WebSession> WebSession::open(platform::Engine& engine, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // Anti-aliasing is the quality's to ask for (a multisampled frame buffer of the front end's),
  // so the presets for slow phones pay nothing for it.
  attributes.antialias = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "this browser gives the canvas no WebGL 2";
    return nullptr;
  }
  // The GL calls from here on, glGetString among them, act on the current context.
  emscripten_webgl_make_context_current(context);

  std::unique_ptr<WebSession> s(new WebSession(engine));
  s->context_ = static_cast<int>(context);
  // At debug level, as the desktop's window line: the same run logs the same lines at info.
  engine.log().debug("Canvas: WebGL 2, " + glString(GL_RENDERER) + ", " + glString(GL_VERSION));
  std::string soundError;
  // Unlike a missing context, missing sound doesn't fail the opening: sound_ stays null, and later
  // uses must check it.
  s->sound_ = WebSound::open(soundError);
  if (s->sound_) {
    engine.system<platform::Audio>().setMixer(s->sound_.get());
    engine.log().debug("Sound: Web Audio");
  } else {
    engine.log().info("Sound: none (" + soundError + "); the game runs silent");
  }
  std::vector<std::string> fontProblems;
  UiFonts fonts = UiFonts::load(fontProblems);
  for (const std::string& problem : fontProblems)
    engine.log().error(problem);
  s->frontEnd_ = std::make_unique<WebFrontEnd>(std::move(fonts));
  engine.setFrontEnd(s->frontEnd_.get());
  s->input_ = std::make_unique<WebInput>(engine);
  // Needs both the front end and the input. It runs before listenToPage so that the first event
  // already finds the canvas's size, scale and mapping set.
  s->followPage();
  listenToPage(*s);
  return s;
}

WebSession::~WebSession() {
  // Events stop first, as their handlers use the input. The engine then drops its pointers before
  // the objects behind them go, and the context goes last, after the front end that draws with it.
  stopListening();
  engine_.setFrontEnd(nullptr);
  engine_.system<platform::Audio>().setMixer(nullptr);
  input_.reset();
  frontEnd_.reset();
  sound_.reset();
  emscripten_webgl_destroy_context(context_);
}

void WebSession::followPage() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const CanvasSize size = canvasSizeFor(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
  scale_ = size.scale;
  double left = 0.0;
  double top = 0.0;
  paradrop_canvas_corner(&left, &top);
  corner_ = {static_cast<float>(left), static_cast<float>(top)};
  // Scale and corner are refreshed on every call, as the canvas can move in the page without
  // changing size. The rest is skipped when the size is the same, because setting a canvas's size
  // clears it, even to the same values.
  if (size.width == width_ && size.height == height_)
    return;
  width_ = size.width;
  height_ = size.height;
  emscripten_set_canvas_element_size(kCanvas, width_, height_);
  frontEnd_->setSize(width_, height_);
  // The mapping comes from the front end, so it is read only after setSize.
  input_->setMapping(frontEnd_->mapping());
}

void WebSession::beginFrame(double seconds) {
  followPage();
  std::array<PadSample, 4> pads{};
  int count = 0;
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
    const int connected = emscripten_get_num_gamepads();
    for (int i = 0; i < connected && count < static_cast<int>(pads.size()); ++i) {
      EmscriptenGamepadEvent state;
      if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected)
        continue;
      // Empty slots are skipped and the connected pads packed from the front: with only slots 0
      // and 2 in use, they fill pads 0 and 1. Pads past the fourth are left out.
      PadSample& pad = pads[static_cast<std::size_t>(count++)];
      for (int a = 0; a < 4 && a < state.numAxes; ++a)
        pad.axes[static_cast<std::size_t>(a)] = state.axis[a];
      for (int b = 0; b < PadSample::kButtons && b < state.numButtons; ++b)
        pad.buttons[static_cast<std::size_t>(b)] = state.digitalButton[b];
      // Button 7 exists only with at least 8 buttons; on a smaller pad both triggers stay at 0.
      if (state.numButtons > 7) {
        pad.leftTrigger = state.analogButton[6];
        pad.rightTrigger = state.analogButton[7];
      }
    }
  }
  input_->pads(pads.data(), count);
  input_->endEvents(seconds);
}

void WebSession::setPageVisible(bool visible) {
  if (!visible)
    input_->releaseAll();
  if (sound_)
    sound_->setRunning(visible);
}

void WebSession::firstTouch() {
  if (askedFullscreen_)
    return;
  // Set before the asking, so a browser that refuses isn't asked again at each touch.
  askedFullscreen_ = true;
  // Called inside the touch's own handler, where the browser allows it.
  emscripten_request_fullscreen(kFullscreenTarget, EM_FALSE);
}

}  // namespace app
