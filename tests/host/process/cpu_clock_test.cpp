/*
 * Checks that the clock rate is read from a cpufreq value in kHz or a cpuinfo MHz line, and that
 * empty, non-numeric, non-positive, NaN or huge values, or a misplaced label, give 0.
 */
#include "host/process/cpu_clock.h"

#include <gtest/gtest.h>

TEST(CpuClock, ReadsTheSystemsStatementsAndRefusesNonsense) {
  EXPECT_DOUBLE_EQ(CpuClockFromCpufreq("3600000\n"), 3.6e9);
  EXPECT_DOUBLE_EQ(CpuClockFromCpuinfo("processor\t: 0\nmodel name\t: X\ncpu MHz\t\t: 2800.125\ncache size\t: 1 KB\n"),
                   2.800125e9);
  for (const char* sz : {"", "abc", "-5", "0", "nan", "1e300"}) {
    EXPECT_EQ(CpuClockFromCpufreq(sz), 0.0) << sz;
    EXPECT_EQ(CpuClockFromCpuinfo(std::string("cpu MHz : ") + sz + "\n"), 0.0) << sz;
  }
  EXPECT_EQ(CpuClockFromCpuinfo("model name : cpu MHz 3000\n"), 0.0);
  EXPECT_GE(HostCpuClockHz(), 0.0);
}
