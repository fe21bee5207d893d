/*
 * Table-driven checks of integer, time and digit-count formatting, including the INT_MIN edge.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, IntToStr) {
  struct Case {
    int value, width, zero, sign;
    const char* text;
  };
  // Columns are value, minimum width, zero padding and forced sign. The sign lies outside the
  // width ("-007" at width 3). A longer number is never cut ("1234"). Width 40 still gives only
  // ten characters.
  for (Case c : {Case{7, 3, 0, 0, "  7"}, Case{-7, 3, 1, 0, "-007"}, Case{7, 2, 1, 1, "+07"}, Case{5, 2, 1, 0, "05"},
                 Case{1234, 3, 1, 0, "1234"}, Case{0, 0, 0, 0, "0"}, Case{-2147483647 - 1, 2, 1, 0, "-2147483648"},
                 Case{12, 40, 1, 0, "0000000012"}}) {
    std::string s;
    IntToStr(s, c.value, c.width, c.zero, c.sign);
    EXPECT_EQ(s, c.text) << c.value << " " << c.width;
  }
}

TEST(NumberText, TimeToStr) {
  struct Case {
    int time;
    const char* text;
  };
  // Times are in hundredths: 123456 is 20 minutes, 34 seconds and 56 hundredths. A negative time
  // carries the sign into every nonzero part, so -123456 gives -20, -34 and -56.
  for (Case c : {Case{123456, "20:34.56"}, Case{0, "00:00.00"}, Case{600000, "100:00.00"}, Case{5, "00:00.05"},
                 Case{-123456, "-20:-34.-56"}, Case{-5, "00:00.-05"}, Case{2147483647, "357913:56.47"},
                 Case{-2147483647 - 1, "-357913:-56.-48"}}) {
    std::string s = "old";
    TimeToStr(s, c.time);
    EXPECT_EQ(s, c.text) << c.time;
  }
}

TEST(NumberText, GetDigitCount) {
  struct Case {
    int value, digits;
  };
  // -45 counts as 2, so the sign is not a digit, and INT_MIN gives 10.
  for (Case c : {Case{0, 1}, Case{-45, 2}, Case{9, 1}, Case{10, 2}, Case{-10, 2}, Case{999999, 6},
                 Case{2147483647, 10}, Case{-2147483647 - 1, 10}}) {
    EXPECT_EQ(GetDigitCount(c.value), c.digits) << c.value;
  }
}
