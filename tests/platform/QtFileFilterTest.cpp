/*
 * Checks that a list of "name|pattern" pairs becomes a Qt filter string. Pairs are joined by ";;"
 * with the patterns in parentheses and semicolons turned into spaces. A pattern already shown in
 * the name is not repeated, and an empty list stays empty.
 */
#include <gtest/gtest.h>

#include "platform/QtDialogs.h"

TEST(QtFileFilter, BarFiltersBecomeQtFilters) {
  struct Case {
    const char* bars;
    const char* qt;
  };
  const Case cases[] = {
      {"QORV Project|*.qorv", "QORV Project (*.qorv)"},
      {"Vantor (*.vtr)|*.vtr|All Files|*.*", "Vantor (*.vtr);;All Files (*.*)"},
      {"Pictures|*.bmp;*.gif", "Pictures (*.bmp *.gif)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QtFileFilter(c.bars), c.qt) << c.bars;
}
