#include "data/record_save.h"

#include "core/report_stderr.h"

BOOL SaveRecordReported(cRecord& record, const char* szPath) {
  if (record.Save(szPath)) return 1;
  ReportSaveFailed(szPath);
  return 0;
}
