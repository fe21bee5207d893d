#include "program/single_copy.h"

#include <string>

#include "base/report_stderr.h"
#include "base/util.h"
#include "host/dialog/dlg_screen.h"
#include "host/msg/clock.h"
#include "host/process/single_instance.h"
#include "host/text/cp932.h"

int TakeSingleInstance() {
  const char* szName = SJC("ゲーム");
  const int nLock = HostAcquireInstanceLock(szName);
  if (nLock == 1) return SINGLECOPY_TAKEN;
  if (nLock < 0) {
    // Nowhere to keep the lock: the game runs, but a second copy would not be noticed.
    ReportPrintfStderr("a second copy cannot be noticed: the lock file %s cannot be made",
                       HostInstanceLockPath(szName).c_str());
    return SINGLECOPY_TAKEN;
  }
  if (HostDialogHeadless()) {
    // Nobody can answer the question: the running copy may be someone's game in play.
    const int nPid = HostInstanceOwner(szName);
    const std::string strPid = nPid > 0 ? " (pid " + std::to_string(nPid) + ")" : std::string();
    ReportPrintfStderr("a copy of the game is already running%s; it keeps running and this one ends",
                       strPid.c_str());
    return SINGLECOPY_REFUSED;
  }
  if (MesBox(SJC("既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this program now. Restart?"),
             SJC("二重起動"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return SINGLECOPY_DECLINED;
  if (const int nPid = HostInstanceOwner(szName); nPid != 0 && !HostEndProcess(nPid, 500)) {
    ReportPrintfStderr("the running copy (pid %d) cannot be ended", nPid);
    MesBox(SJC("プログラムの終了に失敗しました。"), SJC("二重起動"), MB_OK);
    return SINGLECOPY_REFUSED;
  }
  for (int i = 0; i < 100 && HostAcquireInstanceLock(szName) == 0; ++i) HostClockSleep(10);
  return SINGLECOPY_TAKEN;
}
