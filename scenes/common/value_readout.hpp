#pragma once
// A slider's value in words beside it ("80 %", "1.2×", "70°"), kept up to date as it moves.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

enum class ReadoutFormat { Percent, Times, Degrees };

// The words for `value` in `format`.
std::string readoutText(float value, ReadoutFormat format);

class ValueReadout : public platform::Component {
 public:
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Text> text;
  ReadoutFormat format = ReadoutFormat::Percent;

 protected:
  void onLateUpdate() override;

 private:
  float shown_ = -1.0f;
};

}  // namespace scenes
