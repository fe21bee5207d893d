/*
 * Gives the start dialog pointers to the two ints of a private record: the drawing mode and the
 * do-not-ask switch. SaveBootChoice writes that record to user_data\Boot.dat.
 */
#include "frontend/boot_choice.h"

#include "core/record.h"

namespace {

// The record as the file holds it: two ints, no strings.
class cBootChoiceRecord : public cRecord {
 public:
  cBootChoiceRecord() {
    RegisterFields(0);
    Reset();
    // These defaults are set after Reset, so they win over whatever Reset assigns.
    m_nDrawMode = 1;
    m_bNoAsk = 0;
  }
  void RegisterFields(unsigned) override {
    ClearFieldList();
    AddIntField(&m_nDrawMode, 1);
    AddIntField(&m_bNoAsk, 1);
  }
  int32_t m_nDrawMode = 1;
  int32_t m_bNoAsk = 0;
};

// The function-local static builds the record on first use.
cBootChoiceRecord& Record() {
  static cBootChoiceRecord s_rec;
  return s_rec;
}

}  // namespace

BOOTCHOICE BootChoice() { return BOOTCHOICE{&Record().m_nDrawMode, &Record().m_bNoAsk}; }

BOOL SaveBootChoice() { return Record().Save("user_data\\Boot.dat") ? TRUE : FALSE; }
