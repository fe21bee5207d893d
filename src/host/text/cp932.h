// Code page 932 (Shift-JIS) <-> UTF-8. Text inside the system is CP932; only the edges convert.
#pragma once
#include <string>
#include <string_view>

// Unconvertible input is replaced by '?' so nothing is lost silently to a crash.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// A Japanese literal written in UTF-8 in the source, turned into CP932 bytes once, at first use.
#define SJ(utf8_literal)                                                          \
  ([]() -> const std::string& {                                                   \
    static const std::string s_converted = Utf8ToCp932(utf8_literal);             \
    return s_converted;                                                           \
  }())
#define SJC(utf8_literal) (SJ(utf8_literal).c_str())
