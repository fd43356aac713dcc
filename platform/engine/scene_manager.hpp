#pragma once
// The scene catalogue (name → builder and build index) and the loads the game asks for:
// immediate, asynchronous, additive and reload by build index. A load takes effect at the top of
// a later frame; a single load unloads every object that is not kept across loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

enum class LoadMode { Single, Additive };

// Fills a freshly loaded scene with its objects.
using SceneBuilder = std::function<void(Engine&)>;

// Progress of an asynchronous load, shared with whoever asked for it.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  // Frames an asynchronous load takes before it takes effect.
  static constexpr int kAsyncFrames = 3;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // A name already registered is replaced, with an error line.
  void registerScene(std::string name, int buildIndex, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  int sceneCountInBuild() const { return static_cast<int>(catalogue_.size()); }
  // Empty when no scene has that index.
  std::string nameOfBuildIndex(int buildIndex) const;

  // Requests; an unknown name or index is an error line and requests nothing.
  bool loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  bool loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  std::shared_ptr<const AsyncLoad> loadSceneAsync(std::string_view name,
                                                  LoadMode mode = LoadMode::Single);
  bool unloadScene(std::string_view name);
  // Applies a single load now, outside the frame loop (start-up and tests).
  bool loadImmediately(std::string_view name);

  const std::string& activeSceneName() const;
  int activeSceneBuildIndex() const;
  std::vector<std::string> loadedScenes() const;
  bool isLoaded(std::string_view name) const;

  // Told of every scene that finished loading.
  void setLoadListener(std::function<void(const std::string&, LoadMode)> listener) {
    listener_ = std::move(listener);
  }

  // Engine side.
  void applyPending();
  // Objects made before any scene is loaded belong to no scene (not to the kept set, 0), so the
  // first load removes them like any other.
  static constexpr int kNoScene = -1;
  int buildingHandle() const { return building_; }
  int activeHandle() const { return active_; }

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };
  struct Loaded {
    int handle;
    std::string name;
    int buildIndex;
  };
  struct Request {
    bool unload = false;
    std::string name;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<AsyncLoad> async;
    int framesLeft = 0;
  };

  const Entry* entry(std::string_view name) const;
  bool request(std::string_view name, LoadMode mode, std::shared_ptr<AsyncLoad> async);
  void apply(const Request& r);

  Engine& engine_;
  std::vector<Entry> catalogue_;
  std::vector<Loaded> loaded_;
  std::vector<Request> pending_;
  int nextHandle_ = 1;
  int active_ = kNoScene;
  int building_ = 0;
  std::function<void(const std::string&, LoadMode)> listener_;
};

}  // namespace platform
