// Pressing a button: bindings by name in order with their arguments, failing bindings, and the
// click sound after them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform {
namespace {

// Gives each test one engine with a button on a canvas and a recorder as target. The references
// point into the engine that fresh_ owns, and the constructor calls engine() while initialising
// them, so fresh_ must stay the first member: members are built in the order of their declaration.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest()
      : canvas_(test::makeCanvas(engine(), "Canvas")),
        play_(test::placed(canvas_, "Play", {0, 0, 100, 100}).addComponent<Button>()),
        target_(engine().createObject("Target").addComponent<test::Recorder>()) {}

  Engine& engine() { return fresh_.engine; }
  // Builds the expected log from texts alone, with level Error. Tests compare it with all of
  // lines(), so an additional line of whatever level fails them too.
  std::vector<LogLine> errors(std::vector<std::string> texts) {
    std::vector<LogLine> out;
    for (auto& t : texts)
      out.push_back({LogLevel::Error, std::move(t)});
    return out;
  }

  test::FreshEngine fresh_;
  SceneObject& canvas_;
  Button& play_;
  test::Recorder& target_;
};

// The callback sits between the bindings to show that add() and bind() feed one list that runs in
// the order of registration. The recorder writes the argument into its entry, so 0.5f must come
// back as "SetLevel 0.500000" and a changed type or value shows up.
TEST_F(ButtonTest, BindingsRunInOrderWithTheirArguments) {
  play_.onClick().bind({target_, "Ping"});
  play_.onClick().bind({target_, "SetCount", 3});
  play_.onClick().add([this] { target_.calls.push_back("callback"); });
  play_.onClick().bind({target_, "SetLevel", 0.5f});
  play_.onClick().bind({target_, "SetFlag", true});
  play_.onClick().bind({target_, "SetName", std::string("Alpha")});
  play_.onClick().bind({target_, "SetCount", -7});

  EXPECT_TRUE(play_.press());
  EXPECT_EQ(target_.calls,
            (std::vector<std::string>{"Ping", "SetCount 3", "callback", "SetLevel 0.500000",
                                      "SetFlag true", "SetName Alpha", "SetCount -7"}));
  EXPECT_TRUE(engine().log().lines().empty());
  // A pointer press does the very same.
  target_.calls.clear();
  engine().system<UiSystem>().click({50, 50});
  EXPECT_EQ(target_.calls.size(), 7u);
}

struct BadBindingCase {
  std::string name;
  // A function and not a finished Binding, because the two targets belong to an engine that is
  // created anew for each case.
  std::function<Binding(test::Recorder& target, test::Recorder& doomed)> binding;
  std::string errorLine;
};

// The bad binding stands between SetCount 1 and SetCount 2. Seeing both calls proves that the
// failure neither stops the ones after it nor undoes the one before.
TEST_F(ButtonTest, AFailingBindingIsAnErrorLineAndTheRestStillRun) {
  const std::vector<BadBindingCase> cases = {
      {"unknown operation",
       [](auto& t, auto&) {
         return Binding{t, "Nope"};
       },
       "No operation 'Nope' on Recorder of 'Target'"},
      {"wrong argument type",
       [](auto& t, auto&) {
         return Binding{t, "SetCount", std::string("x")};
       },
       "Operation 'SetCount' on Recorder of 'Target' takes int, not string"},
      {"argument missing",
       [](auto& t, auto&) {
         return Binding{t, "SetFlag"};
       },
       "Operation 'SetFlag' on Recorder of 'Target' takes bool, not none"},
      {"target destroyed",
       [](auto&, auto& doomed) {
         return Binding{doomed, "Ping"};
       },
       "Button of 'Play' has a binding to 'Ping' whose target is gone"},
  };
  for (const BadBindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::FreshEngine fresh;
    SceneObject& canvas = test::makeCanvas(fresh.engine, "Canvas");
    auto& play = test::placed(canvas, "Play", {0, 0, 10, 10}).addComponent<Button>();
    play.setClickSound(std::string(kClickClip));
    auto& target = fresh.engine.createObject("Target").addComponent<test::Recorder>();
    auto& doomed = fresh.engine.createObject("Doomed").addComponent<test::Recorder>();
    play.onClick().bind({target, "SetCount", 1});
    play.onClick().bind(c.binding(target, doomed));
    play.onClick().bind({target, "SetCount", 2});
    // The binding is made while the target still lives, and a frame runs after the destroy, so the
    // press meets a target that is already gone. This happens in all cases, but only the last one
    // binds to it.
    fresh.engine.destroy(doomed.object());
    fresh.engine.runFrame();

    // A failed binding does not change the result: the button itself was operable, so press()
    // still answers true.
    EXPECT_TRUE(play.press());
    EXPECT_EQ(target.calls, (std::vector<std::string>{"SetCount 1", "SetCount 2"}));
    EXPECT_EQ(fresh.engine.log().lines(), errors({c.errorLine}));
    EXPECT_EQ(fresh.engine.system<Audio>().voices().size(), 1u) << "the click still sounds";
  }
}

// Notes, when its binding runs, how many voices play and whether a source plays.
class SoundProbe : public Component {
 public:
  Ref<SoundSource> source;
  std::vector<std::string> seen;
  // Records the state at the moment the binding runs, which the test could not see from outside
  // after press() has returned. An empty or dead source counts as quiet.
  void Probe() {
    const auto voices = engine().system<Audio>().voices().size();
    seen.push_back("voices " + std::to_string(voices) + ", source " +
                   (source && source->isPlaying() ? "playing" : "quiet"));
  }
  const OperationTable& operations() const override {
    // The static table is built on the first call and shared by all probes, so the returned
    // reference stays valid.
    static const OperationTable kOperations = OperationTable().add("Probe", &SoundProbe::Probe);
    return kOperations;
  }
};

// The probe is a binding, so what it sees is the state before the click of the same press. The
// first press finds 0 voices; the second finds the 1 voice left by the first, with the source
// still quiet because it starts only after the bindings.
TEST_F(ButtonTest, TheClickSoundPlaysAfterTheBindings) {
  auto& speaker = engine().createObject("Speaker").addComponent<SoundSource>();
  // A source that started by itself would add a voice and spoil the counts below.
  speaker.setPlayOnAwake(false);
  speaker.setClip(kClickClip);
  auto& probe = engine().createObject("Probe").addComponent<SoundProbe>();
  probe.source = Ref<SoundSource>(speaker);
  play_.onClick().bind({probe, "Probe"});
  Audio& audio = engine().system<Audio>();

  // By clip name, as a one-shot of the sound system.
  play_.setClickSound(std::string(kClickClip));
  play_.press();
  ASSERT_EQ(audio.voices().size(), 1u);
  EXPECT_EQ(audio.voices()[0].clip, audio.findClip(kClickClip));
  // A one-shot belongs to no source, which tells it apart from the sound played through the
  // speaker further down.
  EXPECT_EQ(audio.voices()[0].source.get(), nullptr);

  // Through a source of the scene, which the clip name then no longer plays.
  play_.setClickSound(Ref<SoundSource>(speaker));
  EXPECT_TRUE(play_.clickSoundClip().empty());
  play_.press();
  EXPECT_TRUE(speaker.isPlaying());
  // One voice from the first press and one from the speaker; no frame has run in between that
  // could have ended the first.
  EXPECT_EQ(audio.voices().size(), 2u);

  EXPECT_EQ(probe.seen,
            (std::vector<std::string>{"voices 0, source quiet", "voices 1, source quiet"}));

  // No click sound set, or its source gone: the press is silent and fine.
  speaker.stop();
  engine().destroy(speaker.object());
  engine().runFrames(10);
  // An assertion, because with a voice left over the silence checked below would say nothing about
  // the two presses.
  ASSERT_TRUE(audio.voices().empty());
  // Here the button still refers to the destroyed speaker; the press after clearClickSound()
  // covers the case of no sound set at all.
  play_.press();
  play_.clearClickSound();
  play_.press();
  EXPECT_TRUE(audio.voices().empty());
  EXPECT_EQ(engine().log().countErrors(), 0u);
}

// Each case makes the same working button inoperable in one way, either on itself or through its
// parent panel, and expects the same nothing: no binding, no sound, and false from press().
TEST_F(ButtonTest, ANonInteractableButtonDoesNothingWhenPressed) {
  struct Case {
    std::string name;
    std::function<void(Button&)> spoil;
  };
  const std::vector<Case> cases = {
      {"own flag off", [](Button& b) { b.setInteractable(false); }},
      {"component disabled", [](Button& b) { b.setEnabled(false); }},
      {"object inactive", [](Button& b) { b.object().setActive(false); }},
      {"parent inactive", [](Button& b) { b.object().parent()->setActive(false); }},
      {"under a group that is not operable",
       [](Button& b) { b.object().parent()->addComponent<ControlGroup>().setOperable(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FreshEngine fresh;
    SceneObject& canvas = test::makeCanvas(fresh.engine, "Canvas");
    SceneObject& panel = test::placed(canvas, "Panel", {0, 0, 100, 100});
    auto& button = test::placed(panel, "Play", {0, 0, 100, 100}).addComponent<Button>();
    auto& target = fresh.engine.createObject("Target").addComponent<test::Recorder>();
    button.onClick().bind({target, "Ping"});
    button.setClickSound(std::string(kClickClip));
    // Makes sure the button worked before, so that the refusal below is the effect of spoil and
    // not of the setup.
    ASSERT_TRUE(button.isInteractable());
    c.spoil(button);
    EXPECT_FALSE(button.isInteractable());
    EXPECT_FALSE(button.press());
    EXPECT_TRUE(target.calls.empty());
    // Stricter than counting zero voices: the press must not even have brought the audio system
    // into being.
    EXPECT_EQ(fresh.engine.findSystem<Audio>(), nullptr) << "no click sound";
  }
}

TEST_F(ButtonTest, HandlersAddedWhileNotifyingCountFromTheNextPress) {
  int late = 0;
  // The first press adds one inner handler, which does not run yet. The second press runs it,
  // giving late 1, and adds another, so the list holds the outer handler and two inner ones. After
  // clear() the third press runs none of them.
  play_.onClick().add([&] { play_.onClick().add([&] { ++late; }); });
  play_.press();
  EXPECT_EQ(late, 0);
  play_.press();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(play_.onClick().size(), 3u);
  play_.onClick().clear();
  play_.press();
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace platform
