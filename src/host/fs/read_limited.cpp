#include "host/fs/read_limited.h"

#include <cstdio>
#include <memory>

bool ReadFileLimited(const std::string& nativePath, std::vector<uint8_t>& out, size_t nMaxBytes) {
  out.clear();
  std::unique_ptr<FILE, int (*)(FILE*)> fp(std::fopen(nativePath.c_str(), "rb"), &std::fclose);
  if (!fp) return false;
  // Read in pieces and count: a file that grows or a special file has no size to trust.
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp.get())) > 0) {
    if (n > nMaxBytes - out.size()) {
      out.clear();
      return false;
    }
    out.insert(out.end(), buf, buf + n);
  }
  if (std::ferror(fp.get())) {
    out.clear();
    return false;
  }
  return true;
}
