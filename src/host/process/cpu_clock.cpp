/*
 * Finds the processor clock in Hz from two Linux texts: the cpufreq maximum in kHz is tried first,
 * and otherwise the first usable "cpu MHz" line of /proc/cpuinfo. Both parsers take the text as a
 * string, and HostCpuClockHz only reads the files and hands them on.
 */
#include "host/process/cpu_clock.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Reads at most 64 KB. A missing file gives an empty string, which the parsers turn into 0.
std::string ReadSmallFile(const char* szPath) {
  std::ifstream in(szPath, std::ios::binary);
  if (!in) return {};
  std::string s(64 * 1024, '\0');
  in.read(s.data(), static_cast<std::streamsize>(s.size()));
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

// A positive finite number at the start of the text, else 0.
double LeadingNumber(const std::string& s, size_t nPos) {
  const char* p = s.c_str() + nPos;
  char* pEnd = nullptr;
  double d = std::strtod(p, &pEnd);
  // Refuses text with no digits, zero, negatives and NaN (NaN fails d > 0), and values above 1e7,
  // so a garbled file gives 0 instead of a wild clock.
  if (pEnd == p || !(d > 0) || d > 1e7) return 0.0;
  return d;
}

}  // namespace

// For example "3600000\n" (kHz) gives 3.6e9 Hz.
double CpuClockFromCpufreq(const std::string& strMaxFreqKHz) { return LeadingNumber(strMaxFreqKHz, 0) * 1e3; }

double CpuClockFromCpuinfo(const std::string& strCpuinfo) {
  std::istringstream in(strCpuinfo);
  std::string line;
  while (std::getline(in, line)) {
    // Only lines that begin with "cpu MHz" count, so "cpu MHz : 2400.000" gives 2.4e9 Hz. A line
    // whose number is unusable is skipped and the next one is tried.
    if (line.rfind("cpu MHz", 0) != 0) continue;
    size_t nColon = line.find(':');
    if (nColon == std::string::npos) continue;
    if (double d = LeadingNumber(line, nColon + 1); d > 0) return d * 1e6;
  }
  return 0.0;
}

double HostCpuClockHz() {
  if (double d = CpuClockFromCpufreq(ReadSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")); d > 0)
    return d;
  return CpuClockFromCpuinfo(ReadSmallFile("/proc/cpuinfo"));
}
