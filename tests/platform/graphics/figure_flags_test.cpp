// How an animator's flags read as a soldier's activity.

#include "platform/graphics/figure_flags.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/figure_activity.hpp"

namespace platform {
namespace {

TEST(FigureFlags, TheStrongestSetFlagWinsAndAFadersFlagsAreNoFiguresAtAll) {
  using Flags = std::vector<std::pair<std::string, bool>>;
  struct Case {
    Flags flags;
    std::optional<FigureActivity> activity;
  };
  const std::vector<Case> cases = {
      {{{"isWalk", true}, {"isHandShake", false}}, FigureActivity::Walk},
      {{{"isWalk", false}, {"isHandShake", true}}, FigureActivity::HandShake},
      {{{"jump", true}}, FigureActivity::Fall},
      {{{"isRunning", true}, {"Dead", true}}, FigureActivity::Dead},  // the dead lie still
      {{{"Shoot", true}, {"isRunning", true}}, FigureActivity::Aim},
      {{{"jump", false}}, FigureActivity::Stand},              // a figure's flags, none set
      {{{"FadeIN", true}, {"FadeOut", false}}, std::nullopt},  // a fader's
      {{}, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(figureActivityFromFlags(c.flags), c.activity)
        << (c.flags.empty() ? "" : c.flags[0].first);
  }
}

}  // namespace
}  // namespace platform
