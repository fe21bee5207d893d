// The record base every stored object derives from, and the record files they live in.
//
// A record file is a 32-bit data version followed by one top-level record body:
//   u32 N, N raw fields (size x count bytes each), u32 S, S strings (u32 length+1, text, NUL).
// A record lists its stored fields for a data version in RegisterFields; that list drives
// reading, writing, clearing and copying. Every read is bounded by the bytes of the file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/wintypes.h"

constexpr uint32_t DATA_VERSION = 807;

extern uint32_t g_nDataVersion;   // the current data version (807 once start-up has run)
extern uint32_t g_nReadVersion;   // the version of the record file opened last for reading
extern BOOL g_bVersionTooNew;     // the last open refused a file of a newer version
extern BOOL g_bStripCR;           // strings read lose their CR characters

// A record file being read (from memory, bounded) or written (to memory, then the whole file
// at once). Reading past the end fails and the failure sticks: every later read fails too.
class cRecFile {
 public:
  static std::unique_ptr<cRecFile> Reader(std::vector<uint8_t> bytes);
  static std::unique_ptr<cRecFile> Writer(std::string strNativePath = {});

  bool IsReading() const { return m_bReading; }

  bool ReadBytes(void* p, size_t n);
  bool ReadU32(uint32_t& v) { return ReadBytes(&v, 4); }
  bool ReadI32(int32_t& v) { return ReadBytes(&v, 4); }
  size_t BytesLeft() const { return m_vecData.size() - m_nPos; }
  size_t Position() const { return m_nPos; }
  bool Failed() const { return m_bFailed; }
  void Fail() { m_bFailed = true; }

  void WriteBytes(const void* p, size_t n);
  void WriteU32(uint32_t v) { WriteBytes(&v, 4); }
  void WriteI32(int32_t v) { WriteBytes(&v, 4); }
  const std::vector<uint8_t>& Bytes() const { return m_vecData; }

  // Nesting depth of records being read (flows inside commands inside flows...).
  int m_nDepth = 0;

  // Writes the whole file of a writer (temp file, rename); false on any failure.
  bool Commit();

 private:
  bool m_bReading = true;
  bool m_bFailed = false;
  size_t m_nPos = 0;
  std::vector<uint8_t> m_vecData;
  std::string m_strNativePath;
};

using RECFILE = std::unique_ptr<cRecFile>;

// Opens a record file (a Windows-form path) and checks its version header; null on failure.
RECFILE RecFileOpenRead(const char* szPath);
RECFILE RecFileOpenRead(const std::string& strPath);
// The same over a file image already in memory.
RECFILE RecFileOpenReadBytes(std::vector<uint8_t> bytes);
// A writer whose header (g_nDataVersion) is already written; the file appears at RecFileClose.
// Null (errno ENAMETOOLONG) for a path too long to name a file.
RECFILE RecFileOpenWrite(const char* szPath);
RECFILE RecFileOpenWrite(const std::string& strPath);
// Closes the file: a writer writes its whole file now. 1 on success; 0 when a writer could not
// write its file (errno then tells why) or when a reader's file turned out short or damaged.
int RecFileClose(RECFILE& fp);

class cRecord {
 public:
  struct FieldDesc {
    cRecord* owner;
    void* ptr;
    uint32_t count;
    int8_t size;
  };
  struct StrDesc {
    cRecord* owner;
    std::string* ptr;
  };

  cRecord() = default;
  // The descriptor lists are a cache of pointers into their own record: a copy starts empty.
  cRecord(const cRecord&) {}
  cRecord& operator=(const cRecord& src);
  virtual ~cRecord() = default;

  virtual void PreCopy(unsigned nVersion);
  virtual void RegisterFields(unsigned nVersion);
  // Read and Write return false when the file is short or damaged (the failure also sticks
  // to the file). Classes with further parts call the base first.
  virtual bool Read(cRecFile& fp);
  virtual bool Write(cRecFile& fp);

  void Reset();
  void CopyFrom(cRecord* pSrc);
  void StripCR();
  int Load(const char* szPath);
  int Load(const std::string& strPath) { return Load(strPath.c_str()); }
  int Save(const char* szPath);
  int Save(const std::string& strPath) { return Save(strPath.c_str()); }

  const std::vector<FieldDesc>& Fields() const { return m_vecField; }
  const std::vector<StrDesc>& Strings() const { return m_vecStr; }

 protected:
  void AddIntField(void* p, int nCount);
  void AddShortField(void* p, int nCount);
  void AddCharField(void* p, int nCount);
  void AddDoubleField(void* p, int nCount);
  void AddStringField(std::string* p);
  void ClearFieldList();

  bool ReadStrings(cRecFile& fp);
  bool WriteStrings(cRecFile& fp);

 private:
  void AddField(void* p, int nCount, int8_t nSize);

  std::vector<FieldDesc> m_vecField;
  std::vector<StrDesc> m_vecStr;
};

// A vector of records: u32 count, then each element's body. The count is bounded by the bytes
// left (a record body takes at least 8 bytes). The vector is emptied first; elements start as
// a cleared default element, or with bKeepDefaults as newly constructed ones.
template <class T>
bool ReadVector(cRecFile& fp, std::vector<T>& v, bool bKeepDefaults = false) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  v.clear();
  if (n > fp.BytesLeft() / 8) {
    fp.Fail();
    return false;
  }
  T def;
  if (!bKeepDefaults) {
    def.RegisterFields(DATA_VERSION);
    def.Reset();
  }
  v.resize(n, def);
  for (auto& e : v)
    if (!e.Read(fp)) return false;
  return !fp.Failed();
}

template <class T>
bool WriteVector(cRecFile& fp, std::vector<T>& v) {
  fp.WriteU32(static_cast<uint32_t>(v.size()));
  for (auto& e : v) e.Write(fp);
  return true;
}

// A plain value list: u32 count, then count elements of sizeof(T) bytes.
template <class T>
bool ReadValueVector(cRecFile& fp, std::vector<T>& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  if (n > fp.BytesLeft() / sizeof(T)) {
    fp.Fail();
    return false;
  }
  v.resize(n);
  return n == 0 || fp.ReadBytes(v.data(), n * sizeof(T));
}

template <class T>
void WriteValueVector(cRecFile& fp, const std::vector<T>& v) {
  fp.WriteU32(static_cast<uint32_t>(v.size()));
  if (!v.empty()) fp.WriteBytes(v.data(), v.size() * sizeof(T));
}
