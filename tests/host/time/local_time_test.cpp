#include "host/time/local_time.h"

#include <gtest/gtest.h>

namespace {

// Day of the week of a Gregorian date, 0 = Sunday.
int WeekdayOf(int y, int m, int d) {
  static const int s_anMonth[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + s_anMonth[m - 1] + d) % 7;
}

}  // namespace

// The save time is stored as this record: its fields must agree with each other.
TEST(LocalTime, FieldsFormOneDateWithSundayAsWeekdayZero) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_GE(t.wYear, 2000);
  ASSERT_GE(t.wMonth, 1);
  ASSERT_LE(t.wMonth, 12);
  EXPECT_GE(t.wDay, 1);
  EXPECT_LE(t.wDay, 31);
  EXPECT_LE(t.wHour, 23);
  EXPECT_LE(t.wMinute, 59);
  EXPECT_LE(t.wSecond, 60);
  EXPECT_LE(t.wMilliseconds, 999);
  EXPECT_EQ(t.wDayOfWeek, WeekdayOf(t.wYear, t.wMonth, t.wDay));
  EXPECT_EQ(WeekdayOf(2024, 3, 3), 0);  // a Sunday
}
