/*
 * Keeps record files whole in memory: a reader wraps the file's bytes after checking their 32-bit
 * version against g_nDataVersion, and a writer gathers bytes that Commit writes at RecFileClose. A
 * cRecord subclass lists its stored members in RegisterFields as pointer, count and size entries
 * plus string pointers. Read, Write, Reset and CopyFrom each register first and then walk those
 * lists. Read takes the list for g_nReadVersion, the version of the file opened last, and any
 * failure sticks to the cRecFile until it is closed.
 */
#include "base/record.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/guarded.h"
#include "base/report_log.h"
#include "base/util.h"
#include "host/fs/files.h"

uint32_t g_nDataVersion = 0;
uint32_t g_nReadVersion = 0;
BOOL g_bVersionTooNew = 0;
BOOL g_bStripCR = 0;

// ---------------------------------------------------------------- record files

std::unique_ptr<cRecFile> cRecFile::Reader(std::vector<uint8_t> bytes) {
  auto fp = std::make_unique<cRecFile>();
  fp->m_bReading = true;
  fp->m_vecData = std::move(bytes);
  return fp;
}

std::unique_ptr<cRecFile> cRecFile::Writer(std::string strNativePath) {
  auto fp = std::make_unique<cRecFile>();
  fp->m_bReading = false;
  fp->m_strNativePath = std::move(strNativePath);
  return fp;
}

bool cRecFile::ReadBytes(void* p, size_t n) {
  // Comparing n with BytesLeft, rather than adding n to m_nPos, cannot overflow; a refused read
  // leaves m_nPos unchanged and marks the file failed, which also fails every later read.
  if (m_bFailed || !m_bReading || n > BytesLeft()) {
    m_bFailed = true;
    return false;
  }
  // Skipping a zero length keeps memcpy away from data() of an empty vector, which may be null.
  if (n) std::memcpy(p, m_vecData.data() + m_nPos, n);
  m_nPos += n;
  return true;
}

void cRecFile::WriteBytes(const void* p, size_t n) {
  if (m_bReading) {
    m_bFailed = true;
    return;
  }
  const auto* b = static_cast<const uint8_t*>(p);
  m_vecData.insert(m_vecData.end(), b, b + n);
}

bool cRecFile::Commit() {
  // A reader, or a writer marked failed, writes nothing; EIO gives RecFileClose's caller an errno
  // to report.
  if (m_bReading || m_bFailed) {
    errno = EIO;
    return false;
  }
  return WriteFileWhole(m_strNativePath, m_vecData);
}

namespace {

// A null or empty path opens "err"; a path too long for the original's buffers is not found.
bool UsablePath(const char* szPath, std::string& strOut) {
  strOut = (szPath && *szPath) ? szPath : "err";
  return strOut.size() < MAX_PATH;
}

}  // namespace

RECFILE RecFileOpenRead(const char* szPath) {
  g_bVersionTooNew = 0;  // set again only by the refusal of a newer file
  std::string strPath;
  if (!UsablePath(szPath, strPath)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadFileWhole(NativePath(strPath), bytes)) return nullptr;
  return RecFileOpenReadBytes(std::move(bytes));
}

RECFILE RecFileOpenReadBytes(std::vector<uint8_t> bytes) {
  g_bVersionTooNew = 0;
  if (bytes.size() < 4) return nullptr;  // a header cut short is a file we cannot read
  RECFILE fp = cRecFile::Reader(std::move(bytes));
  uint32_t nVersion = 0;
  fp->ReadU32(nVersion);
  g_nReadVersion = nVersion;
  // g_nReadVersion keeps the refused file's version too; with g_nDataVersion 807, a file of 808 is
  // refused and one of 806 is read.
  if (g_nReadVersion > g_nDataVersion) {
    g_bVersionTooNew = 1;
    return nullptr;
  }
  g_bVersionTooNew = 0;
  return fp;
}

RECFILE RecFileOpenRead(const std::string& strPath) { return RecFileOpenRead(strPath.c_str()); }

RECFILE RecFileOpenWrite(const char* szPath) {
  std::string strPath;
  if (!UsablePath(szPath, strPath)) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  RECFILE fp = cRecFile::Writer(NativePath(strPath));
  fp->WriteU32(g_nDataVersion);
  return fp;
}

RECFILE RecFileOpenWrite(const std::string& strPath) { return RecFileOpenWrite(strPath.c_str()); }

int RecFileClose(RECFILE& fp) {
  if (!fp) return 0;
  bool bOk = fp->IsReading() ? !fp->Failed() : fp->Commit();
  const int nError = errno;  // why a write failed, for the caller's report
  // Destroying the file can run library calls that overwrite errno, so the value Commit left is
  // restored afterwards.
  fp.reset();
  errno = nError;
  return bOk ? 1 : 0;
}

// ---------------------------------------------------------------- the record base

void cRecord::PreCopy(unsigned) {}
// Clearing here lets a subclass that calls the base before adding its own fields register again
// without duplicating entries.
void cRecord::RegisterFields(unsigned) { ClearFieldList(); }

void cRecord::ClearFieldList() {
  m_vecField.clear();
  m_vecStr.clear();
}

void cRecord::AddField(void* p, int nCount, int8_t nSize) {
  m_vecField.push_back(FieldDesc{this, p, static_cast<uint32_t>(nCount), nSize});
}
void cRecord::AddIntField(void* p, int nCount) { AddField(p, nCount, 4); }
void cRecord::AddShortField(void* p, int nCount) { AddField(p, nCount, 2); }
void cRecord::AddCharField(void* p, int nCount) { AddField(p, nCount, 1); }
void cRecord::AddDoubleField(void* p, int nCount) { AddField(p, nCount, 8); }
void cRecord::AddStringField(std::string* p) { m_vecStr.push_back(StrDesc{this, p}); }

// Copies no member values: it rebuilds this record's lists from src's, moving each pointer from
// its offset in src to the same offset in this, so a field at src+24 becomes this+24; both objects
// must share one layout.
cRecord& cRecord::operator=(const cRecord& src) {
  if (this == &src) return *this;
  RegisterFields(g_nDataVersion);
  const_cast<cRecord&>(src).PreCopy(g_nDataVersion);
  const auto* pSrcBase = reinterpret_cast<const uint8_t*>(&src);
  auto* pOwnBase = reinterpret_cast<uint8_t*>(this);
  m_vecField.resize(src.m_vecField.size());
  for (size_t i = 0; i < m_vecField.size(); ++i) {
    const FieldDesc& s = src.m_vecField[i];
    m_vecField[i] = FieldDesc{this, pOwnBase + (static_cast<const uint8_t*>(s.ptr) - pSrcBase), s.count, s.size};
  }
  m_vecStr.resize(src.m_vecStr.size());
  for (size_t i = 0; i < m_vecStr.size(); ++i) {
    const auto* p = reinterpret_cast<const uint8_t*>(src.m_vecStr[i].ptr);
    m_vecStr[i] = StrDesc{this, reinterpret_cast<std::string*>(pOwnBase + (p - pSrcBase))};
  }
  return *this;
}

void cRecord::Reset() {
  RegisterFields(g_nDataVersion);
  // Each field is zeroed over size times count bytes, so AddShortField(p, 3) clears 6 bytes.
  for (auto& f : m_vecField) std::memset(f.ptr, 0, static_cast<size_t>(f.size) * f.count);
  for (auto& s : m_vecStr) s.ptr->clear();
}

void cRecord::CopyFrom(cRecord* pSrc) {
  RegisterFields(g_nDataVersion);
  pSrc->RegisterFields(g_nDataVersion);
  // Fields pair by index and each copies the smaller byte size: a 4-int field (16 bytes) copied
  // from a 2-int field (8 bytes) takes the first 8 bytes and keeps the rest; unmatched fields stay
  // as they are.
  size_t nFields = std::min(m_vecField.size(), pSrc->m_vecField.size());
  for (size_t i = 0; i < nFields; ++i) {
    const FieldDesc& d = m_vecField[i];
    const FieldDesc& s = pSrc->m_vecField[i];
    size_t nBytes = std::min(static_cast<size_t>(d.size) * d.count, static_cast<size_t>(s.size) * s.count);
    std::memmove(d.ptr, s.ptr, nBytes);
  }
  size_t nStrs = std::min(m_vecStr.size(), pSrc->m_vecStr.size());
  for (size_t i = 0; i < nStrs; ++i) *m_vecStr[i].ptr = *pSrc->m_vecStr[i].ptr;
}

void cRecord::StripCR() {
  for (auto& s : m_vecStr) std::erase(*s.ptr, '\r');
}

bool cRecord::Read(cRecFile& fp) {
  // Registering for the file's version lets an older file be read with the field list it was
  // written with.
  RegisterFields(g_nReadVersion);
  uint32_t n = 0;
  bool bOk = fp.ReadU32(n);
  // A file may store fewer fields than its version registers (the rest keep their values),
  // never more: the stream could not be followed past them.
  if (bOk && n > m_vecField.size()) {
    ReportPrintf("err record : %u fields stored, %u known", n, static_cast<unsigned>(m_vecField.size()));
    fp.Fail();
    bOk = false;
  }
  for (uint32_t i = 0; bOk && i < n; ++i) {
    const FieldDesc& f = m_vecField[i];
    bOk = fp.ReadBytes(f.ptr, static_cast<size_t>(f.size) * f.count);
  }
  if (bOk) bOk = ReadStrings(fp);
  // Registering again for the current version leaves Fields() and Strings() describing the current
  // layout after the read.
  if (g_nReadVersion != g_nDataVersion) RegisterFields(g_nDataVersion);
  return bOk && !fp.Failed();
}

bool cRecord::ReadStrings(cRecFile& fp) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  if (n > m_vecStr.size()) {
    ReportPrintf("err record : %u strings stored, %u known", n, static_cast<unsigned>(m_vecStr.size()));
    fp.Fail();
    return false;
  }
  std::string strBuf;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t nLen = 0;
    if (!fp.ReadU32(nLen)) return false;
    // An empty string is the length 1 alone: nothing follows it, also at the end of a file.
    if (nLen == 0 || (nLen != 1 && nLen > fp.BytesLeft())) {
      fp.Fail();
      return false;
    }
    if (nLen == 1) {
      m_vecStr[i].ptr->clear();
      continue;
    }
    strBuf.resize(nLen);
    fp.ReadBytes(strBuf.data(), nLen);
    // Text stops at the first stored NUL; without one, all nLen bytes are kept.
    size_t nEnd = strBuf.find('\0');
    m_vecStr[i].ptr->assign(strBuf, 0, nEnd == std::string::npos ? nLen : nEnd);
  }
  if (g_bStripCR)
    for (auto& s : m_vecStr) std::erase(*s.ptr, '\r');
  return true;
}

bool cRecord::Write(cRecFile& fp) {
  RegisterFields(g_nDataVersion);
  fp.WriteU32(static_cast<uint32_t>(m_vecField.size()));
  for (const auto& f : m_vecField) fp.WriteBytes(f.ptr, static_cast<size_t>(f.size) * f.count);
  return WriteStrings(fp);
}

bool cRecord::WriteStrings(cRecFile& fp) {
  fp.WriteU32(static_cast<uint32_t>(m_vecStr.size()));
  for (auto& s : m_vecStr) {
    std::string& str = *s.ptr;
    size_t nEnd = str.find('\0');
    if (nEnd != std::string::npos) str.resize(nEnd);  // a string ends at its first NUL, in memory too
    // Lengths match ReadStrings: size plus one, and an empty string writes its 1 with no bytes
    // after it.
    fp.WriteU32(static_cast<uint32_t>(str.size() + 1));
    if (!str.empty()) fp.WriteBytes(str.c_str(), str.size() + 1);
  }
  return true;
}

int cRecord::Load(const char* szPath) {
  RECFILE fp = RecFileOpenRead(szPath);
  if (!fp) return 0;
  bool bOk = Read(*fp);
  // The file is closed even after a failed Read, so it is released; the result is 1 only when both
  // the read and the close succeed.
  return (RecFileClose(fp) && bOk) ? 1 : 0;
}

int cRecord::Save(const char* szPath) {
  RECFILE fp = RecFileOpenWrite(szPath);
  if (!fp) return 0;
  // Write's result is not used; Save reports whether RecFileClose wrote the file.
  Write(*fp);
  return RecFileClose(fp);
}
