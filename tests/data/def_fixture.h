// Shared fixtures of the definition, palette and stage tests: records written by the system's own
// writers (also as an older data version would have written them) and read back from bytes.
#pragma once
#include <functional>
#include <vector>

#include "base/record.h"
#include "data/ref_limits.h"
#include "test_support.h"

namespace qmtest {

// The bytes a record's Write produces (no version word), as data version nVersion wrote them.
inline std::vector<uint8_t> WriteBody(cRecord& rec, uint32_t nVersion = DATA_VERSION) {
  uint32_t nOld = g_nDataVersion;
  g_nDataVersion = nVersion;
  auto fp = cRecFile::Writer();
  rec.Write(*fp);
  g_nDataVersion = nOld;
  return fp->Bytes();
}

// Reads a body as a file of version nVersion would be read; false when the bytes ran short.
inline bool ReadBody(cRecord& rec, const std::vector<uint8_t>& bytes, uint32_t nVersion = DATA_VERSION) {
  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(bytes);
  bool bOk = rec.Read(*fp);
  return bOk && !fp->Failed();
}

// Database row counts for the validation rules; restored when the fixture goes.
class DatabaseRows {
 public:
  explicit DatabaseRows(int nRows) : m_old(RefLimits().fnDatabaseRows) {
    RefLimits().fnDatabaseRows = [nRows](DBLIST) { return nRows; };
  }
  ~DatabaseRows() { RefLimits().fnDatabaseRows = m_old; }

 private:
  std::function<int(DBLIST)> m_old;
};

// System data's keep switch and whether the editor started the program, which both keep test-only
// flows; restored when the fixture goes.
class KeepTestFlows {
 public:
  explicit KeepTestFlows(bool bKeep, bool bFromEditor = false)
      : m_oldKeep(RefLimits().fnKeepFlaggedFlows), m_oldEditor(RefLimits().fnFromEditor) {
    RefLimits().fnKeepFlaggedFlows = [bKeep] { return bKeep; };
    RefLimits().fnFromEditor = [bFromEditor] { return bFromEditor; };
  }
  ~KeepTestFlows() {
    RefLimits().fnKeepFlaggedFlows = m_oldKeep;
    RefLimits().fnFromEditor = m_oldEditor;
  }

 private:
  std::function<bool()> m_oldKeep, m_oldEditor;
};

}  // namespace qmtest
