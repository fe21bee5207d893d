// Checked element access: a bad index is reported, the main window is told to close, and a
// usable element (the first one, or a shared placeholder) stands in so the frame can finish.
#pragma once
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/wintypes.h"

void StrFormat(std::string& strOut, const char* szFormat, ...) __attribute__((format(printf, 2, 3)));

// Writes the report line and stderr line of a failure and posts WM_CLOSE to the main window.
void ReportBadIndex(const char* szFormat, int nIndex, int nCount, int nSize);

// True when i indexes v; otherwise the bad index is reported and the main window told to close,
// as VecAt does, for a caller that has no use for element 0 in its place (or none to take).
template <class T>
bool VecCheck(const std::vector<T>& v, int i) {
  if (i >= 0 && static_cast<size_t>(i) < v.size()) return true;
  ReportBadIndex("err V[%d] ( %d , %d )", i, static_cast<int>(v.size()), static_cast<int>(sizeof(T)));
  return false;
}

template <class T>
T& VecAt(std::vector<T>& v, int i) {
  if (VecCheck(v, i)) return v[static_cast<size_t>(i)];
  if (v.empty()) throw std::out_of_range("invalid vector<T> subscript");
  return v[0];
}

template <class T>
const T& VecAt(const std::vector<T>& v, int i) {
  return VecAt(const_cast<std::vector<T>&>(v), i);
}

template <class T>
T& ListAt(std::list<T>& l, int i) {
  if (i >= 0 && static_cast<size_t>(i) < l.size()) {
    auto it = l.begin();
    for (int n = 0; n < i; ++n) ++it;
    return *it;
  }
  ReportBadIndex("err L[%d] ( %d , %d )", i, static_cast<int>(l.size()), static_cast<int>(sizeof(T)));
  static T s_placeholder{};
  return s_placeholder;
}

template <class T>
void VecFill(std::vector<T>& v, T value) {
  for (int i = 0; static_cast<size_t>(i) < v.size(); ++i) VecAt(v, i) = value;
}

#include <cstdarg>
void StrFormatV(std::string& strOut, const char* szFormat, va_list args);
