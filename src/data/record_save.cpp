/*
 * Saves a record; on failure reports the errno taken right after Save, in a box or as a line.
 */
#include "data/record_save.h"

#include <cerrno>

#include "base/report_stderr.h"

BOOL SaveRecordReported(cRecord& record, const char* szPath, BOOL bBox) {
  if (record.Save(szPath)) return 1;
  // errno is copied before any report call can change it.
  const int nErrno = errno;
  if (bBox)
    ReportSaveFailedBox(szPath, nErrno);
  else
    ReportSaveFailed(szPath, nErrno);
  return 0;
}
