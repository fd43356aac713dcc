/*
 * Holds the scenes that can be built, the scenes now loaded and a queue of requests. A request is
 * checked by name at once but only queued; applyPending() later counts asynchronous loads down and
 * hands the rest to apply(), which removes old scenes, records the new one and runs its builder.
 * loadImmediately() goes straight to apply() when the engine is in neither a frame nor a hook.
 * While a builder runs, building_ carries the handle of the scene being filled.
 */
#include "platform/engine/scene_manager.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace platform {

namespace {
// activeSceneName() returns a reference, so its answer for no scene needs a string that outlives
// the call.
const std::string kNoSceneName;
}

void SceneManager::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
  for (auto& e : catalogue_) {
    if (e.name == name) {
      engine_.log().error("Scene '" + name + "' was registered twice; the later one is kept");
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  }
  catalogue_.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The pointer leads into catalogue_, so it holds only until registerScene() adds another entry.
const SceneManager::Entry* SceneManager::entry(std::string_view name) const {
  for (const auto& e : catalogue_) {
    if (e.name == name)
      return &e;
  }
  return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const {
  return entry(name) != nullptr;
}

std::string SceneManager::nameOfBuildIndex(int buildIndex) const {
  for (const auto& e : catalogue_) {
    if (e.buildIndex == buildIndex)
      return e.name;
  }
  return {};
}

bool SceneManager::request(std::string_view name, LoadMode mode, std::shared_ptr<AsyncLoad> async) {
  if (!entry(name)) {
    engine_.log().error("Scene '" + std::string(name) + "' is not in the scene catalogue");
    return false;
  }
  Request r;
  r.name = std::string(name);
  r.mode = mode;
  // With kAsyncFrames at 3, an asynchronous request sits out three passes of applyPending() and is
  // applied on the fourth; other requests go on the first pass.
  r.framesLeft = async ? kAsyncFrames : 0;
  r.async = std::move(async);
  pending_.push_back(std::move(r));
  return true;
}

bool SceneManager::loadScene(std::string_view name, LoadMode mode) {
  return request(name, mode, nullptr);
}

bool SceneManager::loadScene(int buildIndex, LoadMode mode) {
  const std::string name = nameOfBuildIndex(buildIndex);
  if (name.empty()) {
    engine_.log().error("No scene has build index " + std::to_string(buildIndex));
    return false;
  }
  return request(name, mode, nullptr);
}

std::shared_ptr<const AsyncLoad> SceneManager::loadSceneAsync(std::string_view name,
                                                              LoadMode mode) {
  auto state = std::make_shared<AsyncLoad>();
  if (!request(name, mode, state)) {
    // Nothing will come of it; say so rather than leave the caller waiting for ever.
    state->done_ = true;
  }
  return state;
}

// Checks loaded_ as it stands now, so a scene whose first load is still queued is refused.
bool SceneManager::unloadScene(std::string_view name) {
  if (!isLoaded(name)) {
    engine_.log().error("Scene '" + std::string(name) + "' is not loaded");
    return false;
  }
  Request r;
  r.unload = true;
  r.name = std::string(name);
  pending_.push_back(std::move(r));
  return true;
}

bool SceneManager::loadImmediately(std::string_view name) {
  // Inside a frame, a hook or a routine the objects being unloaded may be on the stack (the
  // routine's own owner among them): wait for the next frame like any other load.
  if (engine_.inFrame() || engine_.inHook())
    return loadScene(name);
  const Entry* e = entry(name);
  if (!e) {
    engine_.log().error("Scene '" + std::string(name) + "' is not in the scene catalogue");
    return false;
  }
  Request r;
  r.name = std::string(name);
  apply(r);
  return true;
}

void SceneManager::applyPending() {
  if (pending_.empty())
    return;
  std::vector<Request> now;
  std::vector<Request> later;
  for (auto& r : pending_) {
    if (r.framesLeft > 0) {
      --r.framesLeft;
      // Three frames give 0.3, 0.6 and 0.9; the last step to 1 comes from apply(), once the
      // builder has run.
      r.async->progress_ =
          0.9f * static_cast<float>(kAsyncFrames - r.framesLeft) / static_cast<float>(kAsyncFrames);
      later.push_back(std::move(r));
    } else {
      now.push_back(std::move(r));
    }
  }
  pending_ = std::move(later);
  // Loads asked for while these run wait for the next frame.
  for (const auto& r : now)
    apply(r);
}

void SceneManager::apply(const Request& r) {
  if (r.unload) {
    // Looked up again, because an earlier request may have unloaded the scene since the check. If
    // the same name is loaded twice, the older one goes.
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const Loaded& l) { return l.name == r.name; });
    if (it == loaded_.end())
      return;
    const int handle = it->handle;
    loaded_.erase(it);
    engine_.unloadScene(handle, false);
    // The scene loaded longest ago takes over as the active one.
    if (active_ == handle)
      active_ = loaded_.empty() ? kNoScene : loaded_.front().handle;
    return;
  }
  const Entry* e = entry(r.name);
  if (!e)
    return;
  // Copied: a builder may register scenes and move the catalogue.
  const SceneBuilder builder = e->builder;
  const int buildIndex = e->buildIndex;
  if (r.mode == LoadMode::Single) {
    engine_.unloadScene(0, true);
    loaded_.clear();
  }
  // Handles start at 1 and are not reused, which leaves 0 for the kept set.
  const int handle = nextHandle_++;
  // Recorded before the builder runs, so the builder already finds its own scene loaded.
  loaded_.push_back({handle, r.name, buildIndex});
  if (r.mode == LoadMode::Single || active_ == kNoScene)
    active_ = handle;
  // Saved and put back, so that a load applied from inside another builder leaves the outer
  // scene's later objects with the outer handle.
  const int outer = building_;
  building_ = handle;
  engine_.beginBatch();
  if (builder)
    builder(engine_);
  engine_.endBatch();
  building_ = outer;
  if (r.async) {
    r.async->progress_ = 1.0f;
    r.async->done_ = true;
  }
  if (listener_)
    listener_(r.name, r.mode);
}

const std::string& SceneManager::activeSceneName() const {
  for (const auto& l : loaded_) {
    if (l.handle == active_)
      return l.name;
  }
  return kNoSceneName;
}

int SceneManager::activeSceneBuildIndex() const {
  for (const auto& l : loaded_) {
    if (l.handle == active_)
      return l.buildIndex;
  }
  return -1;
}

std::vector<std::string> SceneManager::loadedScenes() const {
  std::vector<std::string> out;
  for (const auto& l : loaded_)
    out.push_back(l.name);
  return out;
}

bool SceneManager::isLoaded(std::string_view name) const {
  return std::any_of(loaded_.begin(), loaded_.end(),
                     [&](const Loaded& l) { return l.name == name; });
}

}  // namespace platform
