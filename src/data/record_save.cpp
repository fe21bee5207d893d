#include "data/record_save.h"

#include "core/report_log.h"
#include "host/text/cp932.h"

BOOL SaveRecordReported(cRecord& record, const char* szPath) {
  if (record.Save(szPath)) return 1;
  ReportPrintf(SJC("%s の保存に失敗しました！"), szPath ? szPath : "");
  return 0;
}
