/*
 * Formats a slider's value and rewrites the text only when the value has changed.
 */
#include "scenes/common/value_readout.hpp"

#include <cmath>
#include <cstdio>

#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace scenes {

std::string readoutText(float value, ReadoutFormat format) {
  char out[32];
  switch (format) {
    case ReadoutFormat::Percent:
      // Rounded, not cut: 0.796 reads 80 %, where a bare cast would give 79.
      std::snprintf(out, sizeof out, "%d %%", static_cast<int>(std::lround(value * 100.0f)));
      break;
    case ReadoutFormat::Times:
      std::snprintf(out, sizeof out, "%.1f\u00D7", static_cast<double>(value));
      break;
    case ReadoutFormat::Degrees:
      std::snprintf(out, sizeof out, "%d\u00B0", static_cast<int>(std::lround(value)));
      break;
  }
  return out;
}

void ValueReadout::onLateUpdate() {
  // shown_ starts at -1, so a slider at 0 or above gets its first text.
  if (!slider || !text || slider->value() == shown_)
    return;
  shown_ = slider->value();
  text->setText(readoutText(shown_, format));
}

}  // namespace scenes
