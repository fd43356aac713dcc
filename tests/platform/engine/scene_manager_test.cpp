// The scene catalogue and the four kinds of load: immediate, asynchronous, additive and reload
// by build index, and what a bad request leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Two scenes, each one object named after it with a probe of the same name.
class SceneManagerTest : public EngineTest {
 protected:
  // Only registers the builders. Nothing is loaded yet, so each test chooses its own first scene.
  SceneManagerTest() {
    for (const auto& [name, index] : {std::pair{"Menu", 0}, std::pair{"Level", 1}}) {
      // The builder runs long after this loop has ended, so it holds its own copy of the name.
      scenes().registerScene(name, index, [this, scene = std::string(name)](Engine& e) {
        probe(e.createObject(scene), scene);
      });
    }
  }
  SceneManager& scenes() { return engine().scenes(); }
};

TEST_F(SceneManagerTest, CatalogueMapsNamesAndBuildIndices) {
  EXPECT_EQ(scenes().sceneCountInBuild(), 2);
  EXPECT_TRUE(scenes().hasScene("Level"));
  EXPECT_FALSE(scenes().hasScene("Credits"));
  EXPECT_EQ(scenes().nameOfBuildIndex(1), "Level");
  EXPECT_EQ(scenes().nameOfBuildIndex(5), "");
}

TEST_F(SceneManagerTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
  // Called between frames, this load is done by the time it returns, unlike loadScene below.
  ASSERT_TRUE(scenes().loadImmediately("Menu"));
  frame();
  // A Ref turns false once its object is gone, where a plain pointer would be left dangling.
  const Ref<SceneObject> menu(engine().find("Menu"));
  SceneObject& stray = engine().createObject("Stray");
  const Ref<SceneObject> strayRef(stray);
  // An object made at run time gets the handle of the active scene, and so it leaves with that
  // scene.
  EXPECT_EQ(stray.sceneHandle(), scenes().activeHandle());
  // Drops the hooks of Menu's own start, leaving only what the load causes. Stray has no probe and
  // never shows up in the journal.
  journal_.clear();

  ASSERT_TRUE(scenes().loadScene("Level"));
  EXPECT_TRUE(menu) << "nothing changes before the next frame";
  EXPECT_EQ(scenes().activeSceneName(), "Menu");
  frame();
  EXPECT_FALSE(menu);
  EXPECT_FALSE(strayRef) << "objects made at run time belong to the scene too";
  EXPECT_EQ(scenes().activeSceneName(), "Level");
  EXPECT_EQ(scenes().activeSceneBuildIndex(), 1);
  EXPECT_EQ(scenes().loadedScenes(), std::vector<std::string>{"Level"});
  // The new scene starts in the frame that loads it.
  EXPECT_EQ(journal_, (Journal{"Menu:onDisable", "Menu:onDestroy", "Level:onCreate",
                               "Level:onEnable", "Level:onStart", "--"}));
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndCompletesAFewFramesLater) {
  ASSERT_TRUE(scenes().loadImmediately("Menu"));
  // The call returns at once with an object to follow the load by, which can still be asked once
  // the load is done.
  const auto load = scenes().loadSceneAsync("Level");
  ASSERT_NE(load, nullptr);
  // It spends kAsyncFrames frames loading, then takes effect at the start of the next frame,
  // as an immediate load would.
  float lastProgress = load->progress();
  for (int f = 1; f <= SceneManager::kAsyncFrames; ++f) {
    frame();
    SCOPED_TRACE(::testing::Message() << "loading frame " << f);
    EXPECT_FALSE(load->isDone());
    // Progress must rise in every loading frame but stay below 1 until the new scene is really
    // there.
    EXPECT_GT(load->progress(), lastProgress);
    EXPECT_LT(load->progress(), 1.0f);
    lastProgress = load->progress();
    // Until the switch the old scene is whole and nothing of the new one can be found.
    EXPECT_EQ(engine().find("Level"), nullptr);
    EXPECT_NE(engine().find("Menu"), nullptr);
  }
  // This is frame kAsyncFrames + 1, in which Menu goes and Level is built.
  frame();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(engine().find("Level"), nullptr);
  EXPECT_EQ(engine().find("Menu"), nullptr);
  EXPECT_EQ(scenes().activeSceneName(), "Level");
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndItsObjects) {
  ASSERT_TRUE(scenes().loadImmediately("Menu"));
  ASSERT_TRUE(scenes().loadScene("Level", LoadMode::Additive));
  frame();
  EXPECT_NE(engine().find("Menu"), nullptr);
  EXPECT_NE(engine().find("Level"), nullptr);
  // The added scene is listed as loaded after Menu but does not become the active one.
  EXPECT_EQ(scenes().activeSceneName(), "Menu");
  EXPECT_EQ(scenes().loadedScenes(), (std::vector<std::string>{"Menu", "Level"}));
  EXPECT_TRUE(scenes().isLoaded("Level"));

  ASSERT_TRUE(scenes().unloadScene("Level"));
  frame();
  // Unloading takes only the objects of that scene, so Menu's object stays.
  EXPECT_EQ(engine().find("Level"), nullptr);
  EXPECT_NE(engine().find("Menu"), nullptr);
  EXPECT_EQ(scenes().loadedScenes(), std::vector<std::string>{"Menu"});
}

TEST_F(SceneManagerTest, ReloadByBuildIndexRebuildsTheScene) {
  ASSERT_TRUE(scenes().loadImmediately("Level"));
  frame();
  const Ref<SceneObject> before(engine().find("Level"));
  ASSERT_TRUE(before);
  // The index is 1, which is Level itself. Asking for the scene that is already active is not
  // skipped: it is torn down and built anew.
  ASSERT_TRUE(scenes().loadScene(scenes().activeSceneBuildIndex()));
  frame();
  // The new object has the same name, so only the Ref to the old one can show that it was
  // replaced.
  EXPECT_FALSE(before);
  EXPECT_NE(engine().find("Level"), nullptr);
  // The journal was not cleared, so it holds one onCreate from the first load and one from the
  // reload.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "Level:onCreate"), 2);
  EXPECT_EQ(scenes().activeSceneName(), "Level");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorLineAndChangesNothing) {
  ASSERT_TRUE(scenes().loadImmediately("Menu"));
  frame();
  const Ref<SceneObject> menu(engine().find("Menu"));
  // Leaves only the lines of the refused requests, which are compared as a whole list below.
  log().clearCaptured();

  EXPECT_FALSE(scenes().loadScene("Credits"));
  EXPECT_FALSE(scenes().loadScene(7));
  EXPECT_FALSE(scenes().loadScene("Credits", LoadMode::Additive));
  // Even a refused request gives back a load object, and that object is already done.
  const auto load = scenes().loadSceneAsync("Credits");
  EXPECT_TRUE(load->isDone()) << "no one waits for ever on a load that cannot happen";
  // Level is in the catalogue but was never loaded, so this error differs from the one for an
  // unknown scene.
  EXPECT_FALSE(scenes().unloadScene("Level"));
  // As many frames as an asynchronous load needs to take effect, so a refused one that went ahead
  // after all would show.
  frame(SceneManager::kAsyncFrames + 1);

  EXPECT_EQ(logTexts(), (std::vector<std::string>{
                            "Scene 'Credits' is not in the scene catalogue",
                            "No scene has build index 7",
                            "Scene 'Credits' is not in the scene catalogue",
                            "Scene 'Credits' is not in the scene catalogue",
                            "Scene 'Level' is not loaded",
                        }));
  EXPECT_TRUE(menu);
  EXPECT_EQ(scenes().activeSceneName(), "Menu");
  EXPECT_EQ(scenes().loadedScenes(), std::vector<std::string>{"Menu"});
}

}  // namespace
TEST_F(SceneManagerTest, ObjectsMadeBeforeAnySceneGoWithTheFirstLoad) {
  // Made while no scene is loaded, so there is no earlier scene whose unloading would take it
  // along.
  const Ref<SceneObject> early(engine().createObject("Early"));
  ASSERT_TRUE(scenes().loadImmediately("Menu"));
  EXPECT_FALSE(early) << "only objects kept on purpose survive a load";
  EXPECT_TRUE(engine().find("Menu"));
}

TEST_F(SceneManagerTest, ImmediateLoadFromAHookWaitsForTheNextFrame) {
  ASSERT_TRUE(scenes().loadImmediately("Menu"));
  // Activated between frames, so its onCreate runs at once, outside the frame loop: loading
  // right there would free the component whose hook is running.
  auto& o = engine().createObject("Loader");
  // Being inactive holds back onCreate. On an active object it would run inside addComponent,
  // before whenCreate is set on the component that call returns.
  o.setActive(false);
  bool asked = false;
  o.addComponent<Probe>("Loader", journal_).whenCreate = [&](Probe&) {
    // True means the request was accepted, not that the scene is loaded: Menu is still active
    // after the hook has returned.
    asked = scenes().loadImmediately("Level");
  };
  o.setActive(true);
  EXPECT_TRUE(asked);
  EXPECT_EQ(scenes().activeSceneName(), "Menu") << "the load waits for the next frame";
  frame();
  EXPECT_EQ(scenes().activeSceneName(), "Level");
}

}  // namespace platform::test
