/*
 * Checks NumStr's number forms. The default form puts a blank where a minus sign would go, drops
 * the zero before the point and negative zero's sign, and turns to E notation for very small or
 * large values or more digits than fit. That is 7 significant digits for float, so 12345678
 * becomes 1.234568E+07, and 15 for double. PlainDecimal never uses exponents, and NoBlank drops
 * the sign blank.
 */
#include <gtest/gtest.h>

#include "platform/NumStr.h"

TEST(NumStr, SinglePrecision) {
  struct Case {
    float value;
    const char* display;
    const char* plain;
  };
  const Case cases[] = {
      {0.5f, " .5", ".5"},
      {-12.5f, "-12.5", "-12.5"},
      {1.0f / 3, " .3333333", ".3333333"},
      {1e-05f, " 1E-05", ".00001"},
      {-1.234e-05f, "-1.234E-05", "-.00001234"},
      {0.0001f, " .0001", ".0001"},
      {1e+20f, " 1E+20", "100000000000000000000"},
      {1234567.0f, " 1234567", "1234567"},
      {12345678.0f, " 1.234568E+07", "12345680"},
      {0.0f, " 0", "0"},
      {-0.0f, " 0", "0"},
      {330.5f, " 330.5", "330.5"},
      {0.1f, " .1", ".1"},
      {-1.0f, "-1", "-1"},
      {23700.0f, " 23700", "23700"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(NumStr(c.value), c.display);
    EXPECT_EQ(NumStr(c.value, NumForm::PlainDecimal), c.plain);
    std::string display = c.display;
    EXPECT_EQ(NumStr(c.value, NumForm::NoBlank), display[0] == ' ' ? display.substr(1) : display);
  }
}

TEST(NumStr, DoublePrecision) {
  EXPECT_EQ(NumStr(1.0 / 3), " .333333333333333");
  EXPECT_EQ(NumStr(0.5), " .5");
  EXPECT_EQ(NumStr(-12.5), "-12.5");
  EXPECT_EQ(NumStr(1e-05), " 1E-05");
  EXPECT_EQ(NumStr(1e+20), " 1E+20");
  EXPECT_EQ(NumStr(-0.0), " 0");
  EXPECT_EQ(NumStr(0.25 + 0.998), " 1.248");
  EXPECT_EQ(NumStr(123456789012345.0), " 123456789012345");
  // Sixteen digits exceed the double form's fifteen, so the value is rounded to 1.23456789012346
  // with an exponent.
  EXPECT_EQ(NumStr(1234567890123456.0), " 1.23456789012346E+15");
}
