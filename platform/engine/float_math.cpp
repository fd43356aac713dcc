// The C library's single-precision trigonometry, computed in double and rounded once, so that
// the same input gives the same bits on every machine and in every build (the desktop's and the
// browser's). The C libraries' own float versions differ in the last bit for about one input in
// a hundred, between libraries and even between processors (glibc picks a variant by the CPU's
// features), and one bit is enough for a run to part ways with its twin after a few seconds:
// a recording would no longer replay, nor the browser build play the desktop's game.
//
// These definitions take the place of the library's for the whole program, physics and
// navigation included, which call the same functions. A double result is within a unit in the
// last place of the exact one, so rounding it to float gives the same float whichever library
// computed it, but for inputs that land within a hair of a halfway point (about one in 10^8).
// The exponential, logarithm and power functions are left to the library: both compute them
// with one algorithm that gives the same floats.

#include <cmath>

extern "C" {

float sinf(float x) {
  return static_cast<float>(std::sin(static_cast<double>(x)));
}

float cosf(float x) {
  return static_cast<float>(std::cos(static_cast<double>(x)));
}

// The compilers turn a sine and cosine of one angle into this one call.
void sincosf(float x, float* s, float* c) {
  *s = sinf(x);
  *c = cosf(x);
}

float tanf(float x) {
  return static_cast<float>(std::tan(static_cast<double>(x)));
}

float asinf(float x) {
  return static_cast<float>(std::asin(static_cast<double>(x)));
}

float acosf(float x) {
  return static_cast<float>(std::acos(static_cast<double>(x)));
}

float atanf(float x) {
  return static_cast<float>(std::atan(static_cast<double>(x)));
}

float atan2f(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// Squares of floats are exact in double and their sum cannot overflow it: two roundings, then
// the one to float. An infinite side wins over a NaN, as the standard function's does.
float hypotf(float x, float y) {
  if (std::isinf(x) || std::isinf(y))
    return HUGE_VALF;
  const double dx = x;
  const double dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // extern "C"
