/*
 * Checks IntToStr against a table of value, width, zero-fill and sign cases. The cases show that
 * the width counts digits only, that INT_MIN prints whole, and that a width of 40 gives ten
 * characters.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, IntToStr) {
  struct Case {
    int value, width, zero, sign;
    const char* text;
  };
  // The sign sits outside the width: -7 at width 3 with zero fill becomes "-007", and +7 at width
  // 2 becomes "+07".
  for (Case c : {Case{7, 3, 0, 0, "  7"}, Case{-7, 3, 1, 0, "-007"}, Case{7, 2, 1, 1, "+07"}, Case{5, 2, 1, 0, "05"},
                 Case{1234, 3, 1, 0, "1234"}, Case{0, 0, 0, 0, "0"}, Case{-2147483647 - 1, 2, 1, 0, "-2147483648"},
                 Case{12, 40, 1, 0, "0000000012"}}) {
    std::string s;
    IntToStr(s, c.value, c.width, c.zero, c.sign);
    EXPECT_EQ(s, c.text) << c.value << " " << c.width;
  }
}
