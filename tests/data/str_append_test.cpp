/*
 * Checks that StrPrintfAppend formats its arguments printf-style onto the end of a string, keeping
 * what was there, even for 6000 characters.
 */
#include "data/str_append.h"

#include <gtest/gtest.h>

TEST(StrAppend, FormatsAndAppends) {
  std::string s = "data\\stg4\\a";
  StrPrintfAppend(s, ".");
  EXPECT_EQ(s, "data\\stg4\\a.");
  // %03d pads 2 to 002, and %d keeps the sign of -5.
  StrPrintfAppend(s, "_c%03d_%d", 2, -5);
  EXPECT_EQ(s, "data\\stg4\\a._c002_-5");
  std::string strLong(6000, 'x');
  std::string t = "a";
  StrPrintfAppend(t, "%s%d", strLong.c_str(), 7);  // longer than any fixed buffer
  EXPECT_EQ(t, "a" + strLong + "7");
}
