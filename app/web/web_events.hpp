#pragma once
// The page's events (emscripten's html5 callbacks) into the session's input: touches, the mouse
// and keys. Registered while a session shows the run, and let go of with it.

namespace app {

class WebSession;

void listenToPage(WebSession& session);
void stopListening();

}  // namespace app
