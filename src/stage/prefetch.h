// Asking the cache for an object's fields ahead of a walk that reaches them.
#pragma once

// Asks for the line of each field given (a hint: nothing is read).
template <class... T>
inline void PrefetchFields(const T&... fields) {
  (__builtin_prefetch(&fields), ...);
}
