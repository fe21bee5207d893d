#include "host/fs/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/text/cp932.h"

namespace {

bool IsLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrail(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

}  // namespace

std::string NativePath(std::string_view winPath) {
  std::string slashed;
  slashed.reserve(winPath.size());
  for (size_t i = 0; i < winPath.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(winPath[i]);
    if (IsLead(c) && i + 1 < winPath.size() && IsTrail(static_cast<uint8_t>(winPath[i + 1]))) {
      slashed += winPath[i];
      slashed += winPath[i + 1];
      ++i;
      continue;
    }
    slashed += (c == '\\') ? '/' : static_cast<char>(c);
  }
  return Cp932ToUtf8(slashed);
}

bool ReadFileWhole(const std::string& nativePath, std::vector<uint8_t>& out) {
  FILE* fp = std::fopen(nativePath.c_str(), "rb");
  if (!fp) return false;
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(fp);
  std::fclose(fp);
  return ok;
}

bool WriteFileWhole(const std::string& nativePath, std::span<const uint8_t> bytes) {
  std::string tmp = nativePath + ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<size_t>(w);
  }
  bool ok = done == bytes.size();
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), nativePath.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::string WindowsPath(std::string_view nativePath) {
  std::string s = Utf8ToCp932(nativePath);
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (IsLead(c) && i + 1 < s.size() && IsTrail(static_cast<uint8_t>(s[i + 1]))) {
      out += s[i];
      out += s[i + 1];
      ++i;
      continue;
    }
    out += (c == '/') ? '\\' : static_cast<char>(c);
  }
  return out;
}

bool PathExists(std::string_view winPath) { return ::access(NativePath(winPath).c_str(), F_OK) == 0; }

std::string CurrentDirectory() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return {};
  return buf;
}
