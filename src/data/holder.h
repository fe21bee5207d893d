// cEdHolder: an optional sub-record of a command (movement, shot, condition list). Copying a
// holder copies the record it holds; two holders never share one record.
#pragma once
#include <memory>

template <class T>
class cEdHolder {
 public:
  cEdHolder() = default;
  cEdHolder(const cEdHolder& src) { *this = src; }
  cEdHolder(cEdHolder&&) noexcept = default;
  cEdHolder& operator=(cEdHolder&&) noexcept = default;
  ~cEdHolder() = default;

  cEdHolder& operator=(const cEdHolder& src) {
    if (this == &src) return *this;
    if (!src.m_ptr) {
      Reset();
      return *this;
    }
    auto p = std::make_shared<T>();
    *p = *src.m_ptr;
    m_ptr = std::move(p);
    return *this;
  }

  // Holds a new record with its defaults, letting the old one go.
  T& Create() {
    m_ptr = std::make_shared<T>();
    return *m_ptr;
  }
  void Reset() { m_ptr.reset(); }

  T* Get() const { return m_ptr.get(); }
  T* operator->() const { return m_ptr.get(); }
  T& operator*() const { return *m_ptr; }
  explicit operator bool() const { return m_ptr != nullptr; }

 private:
  std::shared_ptr<T> m_ptr;
};
