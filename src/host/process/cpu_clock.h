// The processor clock as the operating system states it, for the report log.
#pragma once
#include <string>

// Hz from a cpufreq maximum ("cpuinfo_max_freq", in kHz) or a /proc/cpuinfo "cpu MHz" line;
// 0 when neither says. The texts are given so tests can feed their own.
double CpuClockFromCpufreq(const std::string& strMaxFreqKHz);
double CpuClockFromCpuinfo(const std::string& strCpuinfo);
// Reads the two sources of this machine, cpufreq first.
double HostCpuClockHz();
