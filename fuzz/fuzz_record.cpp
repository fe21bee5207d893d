// Reads arbitrary bytes as a record body with every kind of field and a nested vector.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/record.h"

namespace {

// A nested element with one short and one string, read through ReadVector.
class cFuzzItem : public cRecord {
 public:
  int16_t m_nShort = 0;
  std::string m_strText;
  void RegisterFields(unsigned) override {
    ClearFieldList();
    AddShortField(&m_nShort, 1);
    AddStringField(&m_strText);
  }
};

// Covers int, char, double and string fields, then a vector of records and a vector of plain
// values.
class cFuzzRecord : public cRecord {
 public:
  int32_t m_anInt[3] = {};
  int8_t m_anChar[5] = {};
  double m_dValue = 0;
  std::string m_strA, m_strB;
  std::vector<cFuzzItem> m_vecItem;
  std::vector<int32_t> m_vecValue;
  void RegisterFields(unsigned nVersion) override {
    ClearFieldList();
    AddIntField(m_anInt, 3);
    AddCharField(m_anChar, 5);
    // The double is registered only for versions above 100, so a read at version 100 expects a
    // body without it.
    if (nVersion > 100) AddDoubleField(&m_dValue, 1);
    AddStringField(&m_strA);
    AddStringField(&m_strB);
  }
  // The vectors follow the registered fields in this order, and the && stops reading at the first
  // failure.
  bool Read(cRecFile& fp) override {
    return cRecord::Read(fp) && ReadVector(fp, m_vecItem) && ReadValueVector(fp, m_vecValue);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  if (size < 1) return 0;
  // Bit 0 of byte 0 picks the layout: an odd byte reads at DATA_VERSION, an even one at 100.
  g_nReadVersion = data[0] & 1 ? DATA_VERSION : 100;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 1, data + size));
  cFuzzRecord r;
  // Only a record read in full is written back, and that output is not checked.
  if (r.Read(*fp)) {
    auto out = cRecFile::Writer();
    r.Write(*out);
  }
  return 0;
}
