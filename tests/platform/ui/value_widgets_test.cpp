// Toggles, sliders and dropdowns tell their handlers about real changes only, and pass the new
// value to bindings that ask for it.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform {
namespace {

// Drives a toggle, a slider and a dropdown through sequences of sets and checks the value kept,
// the notifications sent and the errors logged. Most tests hook a lambda to onValueChanged that
// writes to a local; the last one binds named operations of a Recorder instead. Order matters in
// the step tables, because what a step should report depends on the value the step before it left.
class ValueWidgetTest : public ::testing::Test {
 protected:
  Engine& engine() { return fresh_.engine; }
  template <class W>
  W& widget(std::string name) {
    return engine().createObject(std::move(name)).addComponent<W>();
  }

  // GoogleTest builds a new fixture for each test, so widgets and captured log lines don't carry
  // over. The engine outlives the test body, and with it the locals that the handlers capture by
  // reference.
  test::FreshEngine fresh_;
};

TEST_F(ValueWidgetTest, AToggleNotifiesOnlyWhenItsStateChanges) {
  auto& toggle = widget<Toggle>("Music");
  std::vector<bool> told;
  toggle.onValueChanged().add([&](bool on) { told.push_back(on); });
  struct Step {
    bool set;
    bool notify;  // setIsOn, or setIsOnWithoutNotify
    // Everything heard since the start, not just in this step, as the list is not cleared between
    // steps.
    std::vector<bool> told;
  };
  // The fourth step switches off silently, so the notifying set to false after it finds no change
  // and adds nothing.
  const std::vector<Step> steps = {
      {false, true, {}},
      {true, true, {true}},
      {true, true, {true}},
      {false, false, {true}},
      {false, true, {true}},
      {true, true, {true, true}},
      {false, true, {true, true, false}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    s.notify ? toggle.setIsOn(s.set) : toggle.setIsOnWithoutNotify(s.set);
    EXPECT_EQ(toggle.isOn(), s.set) << "step " << i;
    EXPECT_EQ(told, s.told) << "step " << i;
  }
}

TEST_F(ValueWidgetTest, ASliderClampsAndNotifiesOnlyWhenItsValueChanges) {
  auto& slider = widget<Slider>("Volume");
  slider.setRange(0.0f, 10.0f);
  std::vector<float> told;
  slider.onValueChanged().add([&](float v) { told.push_back(v); });
  struct Step {
    float set;
    float value;
    // No value means the handler must stay silent in this step.
    std::optional<float> told;
  };
  // A change is judged after clamping: 15 becomes 10 and is told, then 12 also becomes 10 and is
  // not. The NaN step keeps the 0 of the step before.
  const std::vector<Step> steps = {
      {0.0f, 0.0f, std::nullopt},          {5.0f, 5.0f, 5.0f},
      {5.0f, 5.0f, std::nullopt},          {15.0f, 10.0f, 10.0f},
      {12.0f, 10.0f, std::nullopt},        {-3.0f, 0.0f, 0.0f},
      {std::nanf(""), 0.0f, std::nullopt}, {2.5f, 2.5f, 2.5f},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    told.clear();
    slider.setValue(s.set);
    EXPECT_EQ(slider.value(), s.value) << "step " << i;
    // Comparing whole lists also catches a handler called twice for one set.
    EXPECT_EQ(told, s.told ? std::vector<float>{*s.told} : std::vector<float>{}) << "step " << i;
  }
  // The log has not been cleared since the start, so this also shows that clamping 15, 12 and -3
  // logs nothing.
  EXPECT_EQ(engine().log().lines(),
            (std::vector<LogLine>{
                {LogLevel::Error, "Slider of 'Volume' was given a value that is not a number"}}));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
}

TEST_F(ValueWidgetTest, ASlidersRangeAndRoundingPullTheValueIn) {
  auto& slider = widget<Slider>("Sensitivity");
  slider.setRange(0.0f, 10.0f);
  // Set before the handler is added, so 2.6 is missing from told.
  slider.setValue(2.6f);
  std::vector<float> told;
  slider.onValueChanged().add([&](float v) { told.push_back(v); });

  // Rounds the value already held, 2.6 to 3, and tells the handler. The 3.4 set next rounds to the
  // same 3 and stays silent.
  slider.setWholeNumbers(true);
  EXPECT_EQ(slider.value(), 3.0f);
  slider.setValue(3.4f);
  EXPECT_EQ(slider.value(), 3.0f);
  slider.setRange(4.0f, 8.0f);
  EXPECT_EQ(slider.value(), 4.0f);
  // The ends are swapped to 6 and 9, and the 4 held so far rises to 6.
  slider.setRange(9.0f, 6.0f);  // upside down
  EXPECT_EQ(slider.minValue(), 6.0f);
  EXPECT_EQ(slider.maxValue(), 9.0f);
  EXPECT_EQ(slider.value(), 6.0f);
  slider.setMaxValue(20.0f);
  EXPECT_EQ(slider.value(), 6.0f);
  EXPECT_EQ(told, (std::vector<float>{3.0f, 4.0f, 6.0f}));

  // A silent set is still clamped: 30 becomes 20, while told keeps its three entries.
  slider.setValueWithoutNotify(30.0f);
  EXPECT_EQ(slider.value(), 20.0f);
  EXPECT_EQ(told.size(), 3u);
  // A range without width leaves nothing to divide by, so the fraction is defined as 0.
  slider.setRange(5.0f, 5.0f);
  EXPECT_EQ(slider.normalizedValue(), 0.0f);
}

TEST_F(ValueWidgetTest, ADropdownNotifiesOnlyWhenTheChosenOptionChanges) {
  auto& quality = widget<Dropdown>("Quality");
  quality.setOptions({"Low", "Medium", "High"});
  std::vector<int> told;
  quality.onValueChanged().add([&](int v) { told.push_back(v); });
  struct Step {
    int set;
    int value;
    std::optional<int> told;
    // Independent of told: an index outside the list logs an error even when the clamped value is
    // the one already held.
    std::string error;
  };
  const std::vector<Step> steps = {
      {0, 0, std::nullopt, ""},
      {2, 2, 2, ""},
      {2, 2, std::nullopt, ""},
      // Past the end: clamped to the last option, which it already is.
      {7, 2, std::nullopt, "Dropdown of 'Quality' has no option 7; it takes option 2"},
      {-1, 0, 0, "Dropdown of 'Quality' has no option -1; it takes option 0"},
      {1, 1, 1, ""},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    told.clear();
    // Leaves just this step's lines for the log comparison below.
    engine().log().clearCaptured();
    quality.setValue(s.set);
    EXPECT_EQ(quality.value(), s.value) << "step " << i;
    EXPECT_EQ(told, s.told ? std::vector<int>{*s.told} : std::vector<int>{}) << "step " << i;
    const std::vector<LogLine> expectedLog =
        s.error.empty() ? std::vector<LogLine>{} : std::vector<LogLine>{{LogLevel::Error, s.error}};
    EXPECT_EQ(engine().log().lines(), expectedLog) << "step " << i;
  }
  EXPECT_EQ(quality.captionText(), "Medium");
}

TEST_F(ValueWidgetTest, ADropdownsOptionListCanChangeUnderItsValue) {
  auto& quality = widget<Dropdown>("Quality");
  int told = 0;
  quality.onValueChanged().add([&](int) { ++told; });
  EXPECT_EQ(quality.captionText(), "");
  quality.setValue(1);  // no options yet
  EXPECT_EQ(quality.value(), 0);
  quality.setOptions({"Low", "Medium", "High"});
  quality.setValue(2);
  // The held index 2 is past the new end, so it drops to the last option, 1, without calling the
  // handler.
  quality.setOptions({"Low", "High"});
  EXPECT_EQ(quality.value(), 1);
  EXPECT_EQ(quality.captionText(), "High");
  quality.addOptions({"Ultra"});
  EXPECT_EQ(quality.options(), (std::vector<std::string>{"Low", "High", "Ultra"}));
  quality.setValueWithoutNotify(2);
  EXPECT_EQ(quality.captionText(), "Ultra");
  // Falls back from 2 to 0, again silently.
  quality.clearOptions();
  EXPECT_EQ(quality.value(), 0);
  EXPECT_EQ(told, 1);  // only the setValue(2)

  quality.setOptions({"A", "B"});
  quality.setExpanded(true);
  // Closes the list and notifies as setValue does; going from 0 to 1 brings told to 2.
  quality.select(1);
  EXPECT_FALSE(quality.expanded());
  EXPECT_EQ(quality.value(), 1);
  EXPECT_EQ(told, 2);
}

TEST_F(ValueWidgetTest, ChangeBindingsPassTheNewValueOrTheirOwnArgument) {
  auto& target = widget<test::Recorder>("Target");
  auto& toggle = widget<Toggle>("Music");
  auto& slider = widget<Slider>("Volume");
  auto& dropdown = widget<Dropdown>("Quality");
  dropdown.setOptions({"Low", "Medium", "High"});
  toggle.onValueChanged().bind(Binding::passingValue(target, "SetFlag"));
  // Bindings of one event run in the order they were bound, hence SetFlag before SetName in calls.
  // This one passes its stored string whatever the toggle's state.
  toggle.onValueChanged().bind({target, "SetName", std::string("fixed")});
  slider.onValueChanged().bind(Binding::passingValue(target, "SetLevel"));
  dropdown.onValueChanged().bind(Binding::passingValue(target, "SetCount"));
  // The value's type must be the operation's: a slider's float does not fit an int.
  slider.onValueChanged().bind(Binding::passingValue(target, "SetCount"));

  // Most values are set twice in a row; the repeat is no change and must add no call.
  toggle.setIsOn(true);
  toggle.setIsOn(true);
  slider.setValue(0.75f);
  slider.setValue(0.75f);
  dropdown.setValue(2);
  dropdown.setValue(2);
  toggle.setIsOn(false);
  // std::to_string writes a float with six decimals, hence 0.750000. The slider's mismatched
  // SetCount leaves no entry.
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"SetFlag true", "SetName fixed", "SetLevel 0.750000",
                                      "SetCount 2", "SetFlag false", "SetName fixed"}));
  // A single line, because the repeated 0.75 doesn't run the mismatched binding again.
  EXPECT_EQ(
      engine().log().lines(),
      (std::vector<LogLine>{
          {LogLevel::Error, "Operation 'SetCount' on Recorder of 'Target' takes int, not float"}}));
}

}  // namespace
}  // namespace platform
