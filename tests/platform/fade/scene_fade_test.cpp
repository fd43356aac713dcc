#include "platform/fade/scene_fade.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/component.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// What a scene's objects saw of the fade while they came and went.
struct SceneRecord {
  int builds = 0;
  float opacityAtCreate = -1.0f;
  float opacityAtDestroy = -1.0f;
};

// Sits in each test scene and notes the cover's opacity when the scene comes and goes.
class FadeProbe : public Component {
 public:
  explicit FadeProbe(SceneRecord& record) : record_(record) {}

 protected:
  void onCreate() override { record_.opacityAtCreate = opacity(); }
  void onDestroy() override { record_.opacityAtDestroy = opacity(); }

 private:
  float opacity() const {
    const SceneFade* fade = engine().findSystem<SceneFade>();
    return fade ? fade->opacity() : 0.0f;
  }
  SceneRecord& record_;
};

// Asks for a fade to another scene as soon as its own scene starts, like a splash screen.
class FadeOnStart : public Component {
 public:
  explicit FadeOnStart(std::string next) : next_(std::move(next)) {}

 protected:
  void onStart() override { SceneFade::changeScene(engine(), next_); }

 private:
  std::string next_;
};

class SceneFadeTest : public ::testing::Test {
 protected:
  SceneFadeTest() {
    addScene("Menu", 0);
    addScene("Shop", 1);
    engine_.scenes().registerScene("Splash", 3, [](Engine& e) {
      e.createObject("SplashRoot").addComponent<FadeOnStart>("Shop");
    });
    engine_.scenes().loadImmediately("Menu");
  }

  void addScene(const std::string& name, int index) {
    SceneRecord& record = records_[static_cast<std::size_t>(index)];
    engine_.scenes().registerScene(name, index, [name, &record](Engine& e) {
      ++record.builds;
      e.createObject(name + "Root").addComponent<FadeProbe>(record);
    });
  }

  SceneFade& fade() { return engine_.system<SceneFade>(); }
  const std::string& activeScene() const { return engine_.scenes().activeSceneName(); }

  // Runs frames until `frame` frames have passed since the test started.
  void runUntil(int frame) {
    while (frames_ < frame) {
      engine_.runFrame();
      ++frames_;
    }
  }

  // Before the engine: probes still write here while the engine takes its objects down.
  SceneRecord records_[2];
  SceneRecord& menu_ = records_[0];
  SceneRecord& shop_ = records_[1];
  test::FreshEngine fixture_;
  Engine& engine_ = fixture_.engine;
  int frames_ = 0;
};

// A fresh engine with empty scenes of the given names, the first one loaded.
struct FadeWorld {
  explicit FadeWorld(const std::vector<std::string>& scenes) {
    for (const auto& name : scenes)
      engine.scenes().registerScene(name, engine.scenes().sceneCountInBuild(), nullptr);
    engine.scenes().loadImmediately(scenes.front());
  }
  test::FreshEngine fixture;
  Engine& engine = fixture.engine;
  SceneFade& fade = engine.system<SceneFade>();
};

struct Checkpoint {
  int frame;  // frames after the request
  float opacity;
  FadePhase phase;
  const char* scene;
};

TEST(SceneFadeTimeline, CoversThenLoadsThenUncovers) {
  struct Case {
    const char* what;
    double fadeOut, fadeIn;
    double keptOut, keptIn;  // what the fade holds afterwards
    std::vector<Checkpoint> timeline;
  };
  const std::vector<Case> cases = {
      {"half a second out, a quarter in",
       0.5,
       0.25,
       0.5,
       0.25,
       {
           {0, 0.0f, FadePhase::Covering, "Menu"},
           {15, 0.5f, FadePhase::Covering, "Menu"},
           {29, 29.0f / 30.0f, FadePhase::Covering, "Menu"},
           {30, 1.0f, FadePhase::Loading, "Menu"},     // covered: the load is asked for
           {31, 1.0f, FadePhase::Uncovering, "Shop"},  // the new scene's first frame is covered
           {37, 0.6f, FadePhase::Uncovering, "Shop"},
           {45, 1.0f / 15.0f, FadePhase::Uncovering, "Shop"},
           {46, 0.0f, FadePhase::Idle, "Shop"},
           {120, 0.0f, FadePhase::Idle, "Shop"},
       }},
      {"negative durations count as none",
       -1.0,
       -1.0,
       0.0,
       0.0,
       {
           {0, 0.0f, FadePhase::Covering, "Menu"},
           {1, 1.0f, FadePhase::Loading, "Menu"},
           {2, 1.0f, FadePhase::Uncovering, "Shop"},
           {3, 0.0f, FadePhase::Idle, "Shop"},
       }},
  };
  for (const auto& c : cases) {
    FadeWorld world({"Menu", "Shop"});
    Engine& engine = world.engine;
    SceneFade& fade = world.fade;
    fade.setFadeOutSeconds(c.fadeOut);
    fade.setFadeInSeconds(c.fadeIn);
    EXPECT_EQ(fade.fadeOutSeconds(), c.keptOut) << c.what;
    EXPECT_EQ(fade.fadeInSeconds(), c.keptIn) << c.what;
    ASSERT_TRUE(SceneFade::changeScene(engine, "Shop")) << c.what;
    int frame = 0;
    for (const auto& p : c.timeline) {
      for (; frame < p.frame; ++frame)
        engine.runFrame();
      const std::string at = std::string(c.what) + ", frame " + std::to_string(p.frame);
      EXPECT_NEAR(fade.opacity(), p.opacity, 1e-5) << at;
      EXPECT_EQ(fade.phase(), p.phase) << at;
      EXPECT_EQ(engine.scenes().activeSceneName(), p.scene) << at;
    }
    EXPECT_EQ(fade.targetScene(), "Shop") << c.what;
    EXPECT_EQ(engine.log().countErrors(), 0u) << c.what;
  }
}

TEST_F(SceneFadeTest, OldSceneStaysUntilCoveredAndTheNewOneIsBuiltOnce) {
  ASSERT_TRUE(SceneFade::changeScene(engine_, "Shop"));
  runUntil(30);
  EXPECT_EQ(shop_.builds, 0);
  EXPECT_NE(engine_.find("MenuRoot"), nullptr);

  runUntil(200);
  EXPECT_EQ(shop_.builds, 1);
  EXPECT_EQ(menu_.opacityAtDestroy, 1.0f);
  EXPECT_EQ(shop_.opacityAtCreate, 1.0f);
  EXPECT_EQ(engine_.find("MenuRoot"), nullptr);
  EXPECT_NE(engine_.find("ShopRoot"), nullptr);
  EXPECT_EQ(activeScene(), "Shop");
  // The fade is no scene object: nothing of it was left behind, nothing of it was unloaded.
  EXPECT_EQ(engine_.objectCount(), 1u);
}

TEST(SceneFadeTimeline, RunsOnUnscaledTimeSoAPausedGameStillChangesScene) {
  for (float scale : {0.0f, 0.25f, 4.0f}) {
    FadeWorld world({"Pause", "MainMenu"});
    Engine& engine = world.engine;
    engine.time().setScale(scale);
    SceneFade::changeScene(engine, "MainMenu");
    // Half a second out, the load frame, half a second in: the same frames at any scale.
    engine.runFrames(30);
    EXPECT_EQ(engine.system<SceneFade>().phase(), FadePhase::Loading) << scale;
    engine.runFrames(1 + 29);
    EXPECT_EQ(engine.system<SceneFade>().phase(), FadePhase::Uncovering) << scale;
    engine.runFrame();
    EXPECT_EQ(engine.system<SceneFade>().phase(), FadePhase::Idle) << scale;
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu") << scale;
    EXPECT_NEAR(engine.time().time(), 61 * kFrame * scale, 1e-9) << scale;
  }
}

TEST_F(SceneFadeTest, UnknownSceneNeverCoversTheScreen) {
  EXPECT_FALSE(SceneFade::changeScene(engine_, "Shpo"));
  EXPECT_EQ(fade().phase(), FadePhase::Idle);
  for (int i = 0; i < 5; ++i) {
    runUntil(frames_ + 1);
    EXPECT_EQ(fade().opacity(), 0.0f);
  }
  EXPECT_EQ(activeScene(), "Menu");
  const std::vector<LogLine> expected = {
      {LogLevel::Error, "Scene 'Shpo' is not in the scene catalogue; the screen does not fade"}};
  EXPECT_EQ(engine_.log().lines(), expected);

  // A good name afterwards fades as usual.
  EXPECT_TRUE(SceneFade::changeScene(engine_, "Shop"));
  runUntil(frames_ + 61);
  EXPECT_EQ(activeScene(), "Shop");
  EXPECT_EQ(fade().phase(), FadePhase::Idle);
}

TEST(SceneFadeRequests, SecondRequestIsIgnoredUntilTheSceneHasChanged) {
  struct Case {
    const char* what;
    int frame;  // when the second request comes, in frames after the first
    bool accepted;
    const char* endScene;
  };
  const std::vector<Case> cases = {
      {"while covering (a double tap)", 10, false, "Shop"},
      {"while loading", 30, false, "Shop"},
      {"while the cover lifts off the new scene", 37, true, "Armory"},
  };
  for (const auto& c : cases) {
    FadeWorld world({"Menu", "Shop", "Armory"});
    Engine& engine = world.engine;
    SceneFade& fade = world.fade;
    ASSERT_TRUE(SceneFade::changeScene(engine, "Shop"));
    engine.runFrames(static_cast<std::uint64_t>(c.frame));

    const float before = fade.opacity();
    EXPECT_EQ(SceneFade::changeScene(engine, "Armory"), c.accepted) << c.what;
    EXPECT_EQ(fade.opacity(), before) << c.what;  // no jump either way
    engine.runFrame();
    if (c.accepted) {
      // The cover turns round where it was and rises at the fade-out rate.
      EXPECT_EQ(fade.phase(), FadePhase::Covering) << c.what;
      EXPECT_NEAR(fade.opacity(), before + kFrame / fade.fadeOutSeconds(), 1e-5) << c.what;
      EXPECT_EQ(engine.log().count("The fade to 'Armory' is ignored: the fade to 'Shop' is "
                                   "under way"),
                0u)
          << c.what;
    } else {
      EXPECT_EQ(engine.log().count("The fade to 'Armory' is ignored: the fade to 'Shop' is "
                                   "under way"),
                1u)
          << c.what;
    }
    engine.runFrames(200);
    EXPECT_EQ(engine.scenes().activeSceneName(), c.endScene) << c.what;
    EXPECT_EQ(fade.phase(), FadePhase::Idle) << c.what;
    EXPECT_EQ(fade.opacity(), 0.0f) << c.what;
  }
}

TEST_F(SceneFadeTest, RequestFromTheSceneJustFadedInGoesStraightOnCovered) {
  ASSERT_TRUE(SceneFade::changeScene(engine_, "Splash"));
  runUntil(30);
  ASSERT_EQ(fade().phase(), FadePhase::Loading);
  // Frame 31 brings in the splash screen, whose start asks for the shop; the screen must not
  // lift in between.
  for (int frame = 31; frame <= 32; ++frame) {
    runUntil(frame);
    EXPECT_EQ(fade().opacity(), 1.0f) << frame;
  }
  EXPECT_EQ(activeScene(), "Shop");
  EXPECT_EQ(shop_.opacityAtCreate, 1.0f);
  runUntil(32 + 30);
  EXPECT_EQ(fade().phase(), FadePhase::Idle);
  EXPECT_EQ(activeScene(), "Shop");
  EXPECT_EQ(engine_.log().lines().size(), 0u);
}

}  // namespace
}  // namespace platform
