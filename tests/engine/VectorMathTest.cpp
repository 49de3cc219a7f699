/*
 * Pins the engine's small vector and scalar helpers at their edge cases: normalising a zero
 * vector, byte order in ColorToVector, MinF and MaxF on ties and NaN, ACos outside [−1, 1], and
 * half-even rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/VectorMath.h"

namespace {
void ExpectVector(const D3DVECTOR& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}
}  // namespace

TEST(VectorMath, HelperEdgeCases) {
  // A zero vector normalises to zero instead of being divided by its zero length.
  ExpectVector(VecNormalize({0, 0, 0}), 0, 0, 0);
  ExpectVector(VecNormalize({3, 0, 4}), 0.6f, 0, 0.8f);
  ExpectVector(ColorToVector(255 + 255 * 256 + 255 * 65536), 255, 255, 255);
  ExpectVector(ColorToVector(255), 255, 0, 0);
  // The low byte becomes x: 0x123456 gives x 0x56, y 0x34 and z 0x12.
  ExpectVector(ColorToVector(0x123456), 0x56, 0x34, 0x12);
  ExpectVector(VecCross({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
  ExpectVector(VecSubtract({5, 7, 9}, {1, 2, 3}), 4, 5, 6);
  EXPECT_FLOAT_EQ(VecDot({1, 2, 3}, {4, -5, 6}), 12);
  EXPECT_FLOAT_EQ(VecDistance({1, 1, 1}, {4, 5, 1}), 5);
  LitVertex v = MakeVertex(1, 2, 3, 0.25f, 0.75f);
  // MakeVertex leaves the colour 0.
  EXPECT_EQ(v, (LitVertex{1, 2, 3, 0, 0.25f, 0.75f}));
}

TEST(VectorMath, MinMaxOnEqualityAndNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // MinF returns its first argument unless the second is strictly smaller, and MaxF returns its
  // second unless the first is strictly larger. Ties and any comparison with NaN therefore return
  // those defaults, as the checks below trace.
  EXPECT_EQ(MinF(2, 2), 2);
  EXPECT_EQ(MaxF(2, 2), 2);
  EXPECT_EQ(MinF(1, 2), 1);
  EXPECT_EQ(MaxF(1, 2), 2);
  EXPECT_EQ(MinF(3, 2), 2);
  EXPECT_EQ(MaxF(3, 2), 3);
  // Signed zeros tell which argument came back.
  EXPECT_TRUE(std::signbit(MinF(-0.0f, 0.0f)));
  EXPECT_FALSE(std::signbit(MaxF(-0.0f, 0.0f)));
  EXPECT_EQ(MinF(5, nan), 5);
  EXPECT_TRUE(std::isnan(MaxF(5, nan)));
  EXPECT_TRUE(std::isnan(MinF(nan, 5)));
  EXPECT_EQ(MaxF(nan, 5), 5);
}

TEST(VectorMath, ACos) {
  struct Case {
    float x, expected;
  };
  // Inputs just past ±1 return 0 on either side, while 0.99999994, the float just below 1, still
  // gets its arccosine.
  const Case cases[] = {
      {1, 0},        {-1, 3.1415927f},   {0, 1.5707963f},     {1.0001f, 0},
      {-1.0001f, 0}, {0.5f, 1.0471976f}, {-0.5f, 2.0943951f}, {0.99999994f, 0.00034526698f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ACos(c.x), c.expected) << c.x;
}

TEST(VectorMath, RoundHalfEven) {
  struct Case {
    double value;
    int64_t expected;
  };
  // Exact halves go to the even neighbour for both signs (2.5 → 2, −1.5 → −2), and anything off a
  // half rounds to the nearest integer.
  const Case cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0}, {-1.5, -2},
                        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}
