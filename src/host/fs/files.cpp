#include "host/fs/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <filesystem>
#include <map>
#include <mutex>

#include "host/text/cp932.h"

namespace fs = std::filesystem;

namespace {

bool IsLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrail(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// '\' to '/', leaving the trail byte of a double-byte character alone.
std::string ToSlashes(std::string_view winPath) {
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
  return slashed;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Folder listings for the letter-case match, checked against the folder's modification time.
struct LISTING {
  struct timespec mtime {};
  std::vector<std::string> vecNames;  // sorted
};

constexpr size_t MAX_CACHED_FOLDERS = 256;
std::mutex g_mtxCache;
std::map<std::string, LISTING> g_mapCache;

bool ReadNames(const std::string& strDir, std::vector<std::string>& vecNames) {
  DIR* dir = ::opendir(strDir.c_str());
  if (!dir) return false;
  vecNames.clear();
  while (struct dirent* ent = ::readdir(dir)) {
    std::string_view name = ent->d_name;
    if (name == "." || name == "..") continue;
    vecNames.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(vecNames.begin(), vecNames.end());
  return true;
}

// The entry of folder strDir (native, absolute, ending in '/') that equals strName but for letter case.
bool FindFolded(const std::string& strDir, const std::string& strName, std::string& strFound) {
  struct stat st {};
  if (::stat(strDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  std::lock_guard lock(g_mtxCache);
  auto it = g_mapCache.find(strDir);
  if (it == g_mapCache.end() || it->second.mtime.tv_sec != st.st_mtim.tv_sec ||
      it->second.mtime.tv_nsec != st.st_mtim.tv_nsec) {
    if (g_mapCache.size() >= MAX_CACHED_FOLDERS) g_mapCache.clear();
    LISTING listing;
    listing.mtime = st.st_mtim;
    if (!ReadNames(strDir, listing.vecNames)) return false;
    it = g_mapCache.insert_or_assign(strDir, std::move(listing)).first;
  }
  for (const std::string& name : it->second.vecNames) {
    if (EqualsFolded(name, strName)) {
      strFound = name;
      return true;
    }
  }
  return false;
}

// Matches each component that is not there as spelled against its folder without regard to case.
std::string ResolveCase(const std::string& strPath) {
  if (strPath.empty()) return strPath;
  bool bAbsolute = strPath[0] == '/';
  bool bTrailing = strPath.back() == '/';
  std::string strBase;
  if (bAbsolute) {
    strBase = "/";
  } else {
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) return strPath;
    strBase = buf;
    if (strBase.back() != '/') strBase += '/';
  }
  std::string strOut = bAbsolute ? "/" : "";
  bool bResolving = true;
  bool bFirst = true;
  size_t nPos = 0;
  while (nPos <= strPath.size()) {
    size_t nEnd = strPath.find('/', nPos);
    if (nEnd == std::string::npos) nEnd = strPath.size();
    std::string strComp = strPath.substr(nPos, nEnd - nPos);
    nPos = nEnd + 1;
    if (strComp.empty()) continue;
    if (bResolving && strComp != "." && strComp != "..") {
      struct stat st {};
      std::string strFound;
      if (::lstat((strBase + strComp).c_str(), &st) == 0) {
        // there as spelled
      } else if (FindFolded(strBase, strComp, strFound)) {
        strComp = strFound;
      } else {
        bResolving = false;
      }
    }
    if (!bFirst) strOut += '/';
    strOut += strComp;
    strBase += strComp;
    strBase += '/';
    bFirst = false;
  }
  if (bTrailing && !strOut.empty() && strOut.back() != '/') strOut += '/';
  return strOut;
}

std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string NativePath(std::string_view winPath) {
  std::string slashed = ToSlashes(winPath);
  std::string utf8 = IsAscii(slashed) ? slashed : Cp932ToUtf8(slashed);
  return ResolveCase(utf8);
}

void InvalidatePathCache() {
  std::lock_guard lock(g_mtxCache);
  g_mapCache.clear();
}

bool ReadFileWhole(const std::string& nativePath, std::vector<uint8_t>& out) {
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  // The bytes go straight into one buffer of the file's size (one more, to see the end at once);
  // a file that grows while it is read, or that has no size (a pipe), makes it grow as it must.
  constexpr size_t CHUNK = 65536;
  struct stat st {};
  size_t nWant = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0
                     ? static_cast<size_t>(st.st_size) + 1 : CHUNK;
  size_t nHave = 0;
  bool ok = true;
  for (;;) {
    if (out.size() < nHave + 1) out.resize(std::max(nWant, nHave + CHUNK));
    const ssize_t n = ::read(fd, out.data() + nHave, out.size() - nHave);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    nHave += static_cast<size_t>(n);
    nWant = nHave * 2;
  }
  ::close(fd);
  out.resize(nHave);
  return ok;
}

namespace {

constexpr std::string_view TEMP_SUFFIX = ".qmtmp";
std::atomic<int> g_nWriteFault{0};  // the errno every whole-file write fails with (tests)
constexpr size_t TEMP_HASH_DIGITS = 16;

// The name's 64-bit FNV-1a hash, so the temp name tells the file it replaces without carrying its name.
uint64_t NameHash(std::string_view name) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

bool AllDigits(std::string_view s, bool bHex) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [bHex](char c) {
    return (c >= '0' && c <= '9') || (bHex && c >= 'a' && c <= 'f');
  });
}

// Makes sure a rename in the folder of nativePath is on the disk.
void SyncFolderOf(const std::string& nativePath) {
  size_t nSlash = nativePath.rfind('/');
  std::string strDir = nSlash == std::string::npos ? "." : nativePath.substr(0, nSlash + (nSlash == 0 ? 1 : 0));
  int fd = ::open(strDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the file is already in place; a file system that cannot sync folders changes nothing
  ::close(fd);
}

}  // namespace

// One temp name per file, process and thread, so two threads saving the same file never write
// into each other's temp file; the last rename wins with a whole file either way. The name begins
// with a dot and ends in a suffix of its own, and holds no part of the file's name, so no listing
// and no file-name filter takes it for the file.
std::string WholeFileTempPath(const std::string& nativePath) {
  size_t nSlash = nativePath.rfind('/');
  std::string strDir = nSlash == std::string::npos ? "" : nativePath.substr(0, nSlash + 1);
  std::string_view name = std::string_view(nativePath).substr(nSlash == std::string::npos ? 0 : nSlash + 1);
  char szHash[TEMP_HASH_DIGITS + 1];
  std::snprintf(szHash, sizeof szHash, "%016llx", static_cast<unsigned long long>(NameHash(name)));
  return strDir + "." + szHash + "-" + std::to_string(::getpid()) + "-" + std::to_string(::gettid()) +
         std::string(TEMP_SUFFIX);
}

bool IsWholeFileTempName(std::string_view name, int* pPid) {
  if (name.size() < 1 + TEMP_HASH_DIGITS + TEMP_SUFFIX.size() || name[0] != '.' || !name.ends_with(TEMP_SUFFIX))
    return false;
  std::string_view body = name.substr(1, name.size() - 1 - TEMP_SUFFIX.size());
  size_t nDash1 = body.find('-');
  size_t nDash2 = nDash1 == std::string_view::npos ? nDash1 : body.find('-', nDash1 + 1);
  if (nDash2 == std::string_view::npos || nDash1 != TEMP_HASH_DIGITS) return false;
  std::string_view pid = body.substr(nDash1 + 1, nDash2 - nDash1 - 1);
  if (!AllDigits(body.substr(0, nDash1), true) || !AllDigits(pid, false) || pid.size() > 9 ||
      !AllDigits(body.substr(nDash2 + 1), false))
    return false;
  if (pPid) *pPid = std::stoi(std::string(pid));
  return true;
}

void HostFailFileWrites(int nErrno) { g_nWriteFault.store(nErrno); }

bool WriteFileWhole(const std::string& nativePath, std::span<const uint8_t> bytes) {
  std::string tmp = WholeFileTempPath(nativePath);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The first failure is the reason the caller hears, whatever the clean-up meets after it.
  int nError = 0;
  auto fail = [&nError](int n) {
    if (nError == 0) nError = n != 0 ? n : EIO;
  };
  size_t done = 0;
  if (const int nFault = g_nWriteFault.load()) fail(nFault);
  while (nError == 0 && done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      break;
    }
    if (w == 0) fail(EIO);
    done += static_cast<size_t>(w);
  }
  if (nError == 0 && ::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) fail(errno);
  if (nError == 0 && std::rename(tmp.c_str(), nativePath.c_str()) != 0) fail(errno);
  if (nError == 0) SyncFolderOf(nativePath);
  if (nError != 0) ::unlink(tmp.c_str());
  InvalidatePathCache();
  errno = nError;
  return nError == 0;
}

namespace {

int RemoveStaleTempFilesIn(const std::string& strDir) {
  std::vector<std::string> vecNames;
  if (!ReadNames(strDir, vecNames)) return 0;
  int nRemoved = 0;
  for (const std::string& name : vecNames) {
    const std::string strPath = strDir + "/" + name;
    struct stat st {};
    if (::lstat(strPath.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      nRemoved += RemoveStaleTempFilesIn(strPath);
      continue;
    }
    int nPid = 0;
    if (!S_ISREG(st.st_mode) || !IsWholeFileTempName(name, &nPid)) continue;
    // A writer that still runs (another copy of the program saving now) keeps its file; this
    // process has no save in flight while it starts, so a name with its number is an older one's.
    const bool bWriterGone = nPid == ::getpid() || nPid <= 0 || (::kill(nPid, 0) != 0 && errno == ESRCH);
    if (bWriterGone && ::unlink(strPath.c_str()) == 0) ++nRemoved;
  }
  return nRemoved;
}

}  // namespace

int RemoveStaleTempFiles(std::string_view winFolder) {
  std::string strDir = WithoutTrailingSlash(NativePath(winFolder));
  if (strDir.empty()) return 0;
  int nRemoved = RemoveStaleTempFilesIn(strDir);
  InvalidatePathCache();
  return nRemoved;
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

bool PathIsDirectory(std::string_view winPath) {
  struct stat st {};
  return ::stat(NativePath(winPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentDirectory() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return {};
  return buf;
}

BOOL CreateFolder(std::string_view winPath) {
  std::string strNative = WithoutTrailingSlash(NativePath(winPath));
  if (strNative.empty()) return FALSE;
  BOOL bMade = ::mkdir(strNative.c_str(), 0755) == 0 ? TRUE : FALSE;
  InvalidatePathCache();
  return bMade;
}

bool CopyTree(std::string_view winSrc, std::string_view winDst) {
  std::string strSrc = WithoutTrailingSlash(NativePath(winSrc));
  std::string strDst = WithoutTrailingSlash(NativePath(winDst));
  if (strSrc.empty() || strDst.empty()) return false;
  std::error_code ec;
  if (!fs::is_directory(strSrc, ec)) return false;
  if (fs::symlink_status(strDst, ec).type() != fs::file_type::not_found) return false;
  std::string strTmp = strDst + ".copying";
  fs::remove_all(strTmp, ec);
  ec.clear();
  fs::copy(strSrc, strTmp, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(strTmp, strDst, ec);
  bool ok = !ec;
  if (!ok) {
    std::error_code ecRemove;
    fs::remove_all(strTmp, ecRemove);
  }
  InvalidatePathCache();
  return ok;
}

bool RemoveTree(std::string_view winPath) {
  std::string strNative = WithoutTrailingSlash(NativePath(winPath));
  if (strNative.empty()) return false;
  std::error_code ec;
  fs::remove_all(strNative, ec);
  InvalidatePathCache();
  return !ec;
}

namespace {

// rename() that never replaces: the kernel's no-replace rename, or where the file system has none,
// a check just before the rename.
int RenameNoReplace(const std::string& strFrom, const std::string& strTo) {
  if (::renameat2(AT_FDCWD, strFrom.c_str(), AT_FDCWD, strTo.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st {};
  if (::lstat(strTo.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(strFrom.c_str(), strTo.c_str());
}

}  // namespace

std::string MoveAside(std::string_view winPath, std::string_view suffix) {
  const std::string strFrom = WithoutTrailingSlash(NativePath(winPath));
  if (strFrom.empty()) {
    errno = ENOENT;
    return {};
  }
  constexpr int MAX_TRIES = 99;
  std::string strResult;
  for (int n = 1; n <= MAX_TRIES && strResult.empty(); ++n) {
    const std::string strTail = std::string(suffix) + (n == 1 ? std::string() : std::to_string(n));
    if (RenameNoReplace(strFrom, strFrom + strTail) == 0)
      strResult = std::string(winPath) + strTail;
    else if (errno != EEXIST && errno != ENOTEMPTY)
      break;
  }
  const int nError = errno;
  if (!strResult.empty()) SyncFolderOf(strFrom);
  InvalidatePathCache();
  errno = strResult.empty() ? nError : 0;
  return strResult;
}

std::vector<FOLDERENTRY> ListFolder(std::string_view winPath) {
  std::vector<FOLDERENTRY> vecOut;
  std::string strDir = NativePath(winPath);
  if (strDir.empty()) strDir = ".";
  std::vector<std::string> vecNames;
  if (!ReadNames(strDir, vecNames)) return vecOut;
  if (strDir.back() != '/') strDir += '/';
  for (const std::string& name : vecNames) {
    if (IsWholeFileTempName(name, nullptr)) continue;  // a save in flight, or one cut off
    FOLDERENTRY entry;
    entry.strName = IsAscii(name) ? name : Utf8ToCp932(name);
    struct stat st {};
    entry.bDirectory = ::stat((strDir + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    vecOut.push_back(std::move(entry));
  }
  std::sort(vecOut.begin(), vecOut.end(),
            [](const FOLDERENTRY& a, const FOLDERENTRY& b) { return a.strName < b.strName; });
  return vecOut;
}
