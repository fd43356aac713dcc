// The program's float trigonometry is the engine's own, rounded from double, and not the C
// library's: on the inputs below glibc's float functions round the other way.

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// Through a volatile, so that the compiler cannot work the call out itself.
float opaque(float x) {
  volatile float v = x;
  return v;
}

struct OneArgument {
  const char* name;
  float (*function)(float);
  double (*reference)(double);
  float input;
};

TEST(FloatMath, RoundsTheDoubleResultOnceWhereTheCLibraryWouldNot) {
  const OneArgument cases[] = {
      {"sinf", ::sinf, ::sin, 0x1.7c00c8p+2f},     {"sinf", ::sinf, ::sin, 0x1.5406p-4f},
      {"cosf", ::cosf, ::cos, 0x1.d5d1e8p+2f},     {"cosf", ::cosf, ::cos, 0x1.500b5p+2f},
      {"tanf", ::tanf, ::tan, 0x1.17c31cp+3f},     {"tanf", ::tanf, ::tan, 0x1.cb7d4p+1f},
      {"asinf", ::asinf, ::asin, 0x1.51658cp-1f},  {"acosf", ::acosf, ::acos, -0x1.731894p-1f},
      {"acosf", ::acosf, ::acos, -0x1.8f4c3cp-2f}, {"atanf", ::atanf, ::atan, 0x1.eafaap+0f},
  };
  for (const OneArgument& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << "(" << c.input << ")");
    EXPECT_EQ(c.function(opaque(c.input)),
              static_cast<float>(c.reference(static_cast<double>(c.input))));
  }
  float s = 0.0f;
  float co = 0.0f;
  ::sincosf(opaque(0x1.7c00c8p+2f), &s, &co);
  EXPECT_EQ(s, static_cast<float>(std::sin(static_cast<double>(0x1.7c00c8p+2f))));
  EXPECT_EQ(co, static_cast<float>(std::cos(static_cast<double>(0x1.7c00c8p+2f))));
  EXPECT_EQ(::atan2f(opaque(-0x1.55cd8p+2f), opaque(-0x1.313168p+1f)),
            static_cast<float>(std::atan2(-0x1.55cd8p+2, -0x1.313168p+1)));
}

TEST(FloatMath, KeepsTheStandardAnswersAtTheEdges) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(::sinf(opaque(kInf))));
  EXPECT_TRUE(std::isnan(::cosf(opaque(kNaN))));
  EXPECT_TRUE(std::isnan(::acosf(opaque(1.5f))));
  EXPECT_TRUE(std::signbit(::sinf(opaque(-0.0f))));
  EXPECT_EQ(::atan2f(opaque(0.0f), opaque(-1.0f)), std::numbers::pi_v<float>);
  // An infinite side makes an infinite hypotenuse, even beside a NaN.
  EXPECT_EQ(::hypotf(opaque(kInf), opaque(kNaN)), kInf);
  EXPECT_EQ(::hypotf(opaque(kNaN), opaque(-kInf)), kInf);
  EXPECT_TRUE(std::isnan(::hypotf(opaque(kNaN), opaque(1.0f))));
  // The squares of large sides would overflow a float, not the double they are summed in; a
  // hypotenuse past the float range is infinite.
  EXPECT_EQ(::hypotf(opaque(3e38f), opaque(3e38f)), kInf);
  EXPECT_EQ(::hypotf(opaque(3e30f), opaque(4e30f)), 5e30f);
  EXPECT_EQ(::hypotf(opaque(3.0f), opaque(-4.0f)), 5.0f);
}

}  // namespace
