#include <gtest/gtest.h>

#include "platform/NumStr.h"

// The leading-zero form of texture values in exported models, and the appending variant that
// large writers use, which must give exactly the text NumStr gives.
TEST(NumStrForms, LeadingZeroAndAppend) {
  struct Case {
    double value;
    bool single;
    const char* leadingZero;
  };
  const Case cases[] = {
      {0.5, true, "0.5"},
      {-0.5, true, "-0.5"},
      {1.0 / 79, true, "0.01265823"},
      {1e-05, true, "0.00001"},
      {0, true, "0"},
      {1.5, true, "1.5"},
      {0.998, false, "0.998"},
      {1.0 / 3 + 0.998, false, "1.33133333333333"},
      {78.0 / 79, true, "0.9873418"},
      {12345678, true, "12345680"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leadingZero);
    std::string appended = "x";
    if (c.single) {
      EXPECT_EQ(NumStr(static_cast<float>(c.value), NumForm::LeadingZero), c.leadingZero);
      AppendNumStr(appended, static_cast<float>(c.value), NumForm::Display);
      EXPECT_EQ(appended, "x" + NumStr(static_cast<float>(c.value)));
    } else {
      EXPECT_EQ(NumStr(c.value, NumForm::LeadingZero), c.leadingZero);
      AppendNumStr(appended, c.value, NumForm::Display);
      EXPECT_EQ(appended, "x" + NumStr(c.value));
    }
  }
}
