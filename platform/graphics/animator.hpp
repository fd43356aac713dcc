#pragma once
// Drives a model's animation from named boolean parameters; the clips themselves belong to the
// front end. The parameters are declared up front, as the model's animation set defines them.
// A soldier's animator (one with a figure's flags, see figure_flags.hpp) poses the FigurePose on
// its object or the nearest one above it.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"

namespace platform {

class Animator : public Component {
 public:
  Animator() = default;
  // Declares each name as a parameter starting false.
  explicit Animator(const std::vector<std::string>& boolParameters);

  // Declares a parameter; a name that is already declared keeps its current value.
  void declareBool(std::string name, bool initial = false);
  bool hasParameter(std::string_view name) const;

  // A name that was never declared is a fault in the scene's data: setting it changes nothing,
  // reading it gives false, and the first use of each such name writes one error line, so a
  // misspelt name that is set every frame does not flood the log.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  // Declared parameters with their values, in declaration order, for the front end.
  const std::vector<std::pair<std::string, bool>>& parameters() const { return parameters_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  std::size_t indexOf(std::string_view name) const;
  void reportUnknown(std::string_view name) const;
  // Tells the figure this animator poses what its flags now say.
  void poseFigure(bool live) const;

  std::vector<std::pair<std::string, bool>> parameters_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
