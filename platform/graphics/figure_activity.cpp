/*
 * Gives each figure activity a short fixed lower-case word, as a string literal the caller need
 * not free.
 */
#include "platform/graphics/figure_activity.hpp"

namespace platform {

const char* toString(FigureActivity activity) {
  switch (activity) {
    case FigureActivity::Stand:
      return "stand";
    case FigureActivity::Walk:
      return "walk";
    case FigureActivity::Run:
      return "run";
    case FigureActivity::Aim:
      return "aim";
    case FigureActivity::Fall:
      return "fall";
    case FigureActivity::Dead:
      return "dead";
    case FigureActivity::HandShake:
      return "shake hands";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}

}  // namespace platform
