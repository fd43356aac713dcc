#pragma once
// What a soldier figure is doing, which is how the front end poses it, and which side's uniform
// it wears. Its behaviour (the enemy AI) and its animator decide; the front end only draws it.

#include <cstdint>

namespace platform {

enum class FigureActivity : std::uint8_t { Stand, Walk, Run, Aim, Fall, Dead, HandShake };
enum class FigureUniform : std::uint8_t { Friend, Enemy };

const char* toString(FigureActivity activity);

}  // namespace platform
