/*
 * Runs a Dear ImGui context on the window's SDL and OpenGL handles and builds one debug window per
 * shown frame. The constructor creates the context and then its two backends, and the destructor
 * undoes this in reverse. Events go through handle, whose result tells the caller whether the
 * overlay took them; draw reads the engine's state and walks the parentless objects through tree.
 * Both depend on shown_, so a hidden overlay reacts only to F1 and draws nothing.
 */
#include "app/desktop/dev_overlay.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <string>

#include "app/desktop/window.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/rigid_body.hpp"

namespace app {

DevOverlay::DevOverlay(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DevOverlay::handle(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
    shown_ = !shown_;
    return true;
  }
  if (!shown_)
    return false;
  // The capture flags read below are set by NewFrame, so they describe the last overlay frame
  // drawn.
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                       e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
  const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
  return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::tree(const platform::SceneObject& object) {
  // ImGui hides what follows "##" but hashes the whole label into the node's ID, so siblings that
  // share a name still open and close separately.
  const std::string label = object.name() + (object.activeInHierarchy() ? "" : " (inactive)") +
                            "##" + std::to_string(reinterpret_cast<std::uintptr_t>(&object));
  const ImGuiTreeNodeFlags flags =
      object.children().empty() ? ImGuiTreeNodeFlags_Leaf : ImGuiTreeNodeFlags_None;
  // A level is pushed only when the node is open, so this early return must skip TreePop.
  if (!ImGui::TreeNodeEx(label.c_str(), flags))
    return;
  ImGui::TextDisabled("%zu components, tag %s", object.components().size(), object.tag().c_str());
  for (const platform::SceneObject* child : object.children())
    tree(*child);
  ImGui::TreePop();
}

void DevOverlay::draw(platform::Engine& engine, const FrameStats& stats, double frameSeconds) {
  if (!shown_)
    return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
  ImGui::Begin("Developer (F1)");
  // 0.02 s prints 20.00 ms and 50 fps; a zero time prints 0 fps instead of dividing by it.
  ImGui::Text("frame %.2f ms (%.0f fps)", frameSeconds * 1000.0,
              frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0);
  ImGui::Text("draw calls %d, objects drawn %d", stats.drawCalls, stats.objectsDrawn);
  ImGui::Text("objects %zu, bodies %zu", engine.objectCount(),
              engine.findComponents<platform::RigidBody>().size());
  ImGui::Text("scene %s", engine.scenes().activeSceneName().c_str());
  if (ImGui::CollapsingHeader("Scene tree", ImGuiTreeNodeFlags_DefaultOpen)) {
    // Only roots start a walk; children are reached through tree and would otherwise be listed
    // twice.
    for (const platform::SceneObject* object : engine.objects()) {
      if (object->parent() == nullptr)
        tree(*object);
    }
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
