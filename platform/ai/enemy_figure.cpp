/*
 * Maps each enemy state to one figure activity, a pure function of its argument.
 */
#include "platform/ai/enemy_figure.hpp"

#include "platform/ai/enemy.hpp"

namespace platform {

FigureActivity figureActivityOf(EnemyState state) {
  switch (state) {
    case EnemyState::Patrol:
    case EnemyState::Investigate:
    case EnemyState::Search:
      return FigureActivity::Walk;
    case EnemyState::Chase:
    case EnemyState::Cover:
      return FigureActivity::Run;
    case EnemyState::Attack:
      return FigureActivity::Aim;
    case EnemyState::Dead:
      return FigureActivity::Dead;
  }
  // Reached only by a value outside the enumerators, since the switch covers them all.
  return FigureActivity::Stand;
}

}  // namespace platform
