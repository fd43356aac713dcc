#pragma once
// How an enemy's state shows on its soldier figure: walking its round (or to a noise, or while
// searching), running to chase or to cover, aiming while it fights, lying dead.

#include "platform/graphics/figure_activity.hpp"

namespace platform {

enum class EnemyState : std::uint8_t;

FigureActivity figureActivityOf(EnemyState state);

}  // namespace platform
