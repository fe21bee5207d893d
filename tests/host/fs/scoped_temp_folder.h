// A fresh temporary folder that is the current folder while the object lives.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

class cScopedTempFolder {
 public:
  cScopedTempFolder() {
    char szTemplate[] = "/tmp/quill_test_XXXXXX";
    m_strPath = ::mkdtemp(szTemplate);
    m_strOld = std::filesystem::current_path().string();
    std::filesystem::current_path(m_strPath);
  }
  ~cScopedTempFolder() {
    std::filesystem::current_path(m_strOld);
    std::error_code ec;
    std::filesystem::remove_all(m_strPath, ec);
  }
  const std::string& Path() const { return m_strPath; }

 private:
  std::string m_strPath;
  std::string m_strOld;
};
