#include "platform/graphics/graphics_settings.hpp"

namespace platform {

GraphicsSettings::GraphicsSettings(Engine& engine) : quality_(engine.log()) {}

}  // namespace platform
