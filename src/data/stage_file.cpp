#include "data/stage_file.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/record.h"
#include "base/report_log.h"
#include "base/report_stderr.h"
#include "base/thread.h"
#include "base/util.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"

struct STAGELOADJOB {
  std::string strPath;
  std::unique_ptr<cEdStage> pStage;   // read into a fresh stage, taken over only when whole
  std::atomic<bool> bCancel{false};
  std::atomic<bool> bDone{false};
  bool bOk = false;
};

unsigned LoadStageThreadProc(void* pArg) {
  auto& job = *static_cast<STAGELOADJOB*>(pArg);
  cReadCancelScope cancel(&job.bCancel);
  job.pStage = std::make_unique<cEdStage>();
  RECFILE fp = RecFileOpenRead(job.strPath);
  if (fp) {
    bool bRead = job.pStage->Read(*fp);
    job.bOk = RecFileClose(fp) && bRead && !job.bCancel.load();
  }
  job.bDone.store(true, std::memory_order_release);
  return 0;
}

namespace {

// A stage file that cannot be played: the box and its report line, and the close when the caller
// cannot go on without the stage.
void StageFault(const std::string& strText, BOOL bClose) {
  ReportLineAndBox(strText);
  if (bClose) PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

}  // namespace

int CheckStageFileTrailer(const char* szPath, BOOL bClose) {
  RECFILE fp = RecFileOpenRead(szPath);
  if (!fp) return 1;
  if (g_nReadVersion < 174) return 1;
  const auto& bytes = fp->Bytes();
  uint32_t nTrailer = 0;
  if (bytes.size() >= 4) std::memcpy(&nTrailer, bytes.data() + bytes.size() - 4, 4);
  if (nTrailer != cEdStage::TRAILER) {
    std::string strText;
    StrFormat(strText, SJC("ステージファイル %s が破損しています！"), szPath);
    StageFault(strText, bClose);
    return 0;
  }
  return 1;
}

void ReportRecordLoadFailure(const char* szName) {
  if (g_bVersionTooNew)
    ReportPrintfBox(SJC("%s の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。"), szName);
  else
    ReportPrintfBox(SJC("%s の読み込みに失敗しました！"), szName);
}

int LoadStageFile(const char* szName, BOOL bNumbered, cEdStage* pSnapshot, BOOL bCloseOnFault) {
  g_EdStage.m_bNumberedName = bNumbered;
  std::string strPath = szName ? szName : "";
  if (bNumbered && !FindLatestVersionFile(strPath, szName ? szName : "", "stg4")) return 0;
  MakeRelativePath(strPath);
  g_EdStage.m_strPath = strPath;
  if (!CheckStageFileTrailer(strPath.c_str(), bCloseOnFault)) return 0;

  g_EdStage.m_bLoadOk = 0;
  STAGELOADJOB job;
  job.strPath = strPath;
  if (thLoad.Start(LoadStageThreadProc, &job)) {
    // The queue is looked at least once, so a quit that is already waiting is always seen.
    do {
      MSG msg{};
      int nPump = HostPumpNested(&msg);
      if (nPump == PUMP_QUIT) {
        // The quit stays queued for the main loop; the reader stops at its next record.
        ECLogPuts("msg.message == WM_QUIT");
        job.bCancel.store(true);
        thLoad.Wait();
        return 0;
      }
      if (nPump == PUMP_IDLE && !job.bDone.load(std::memory_order_acquire)) WaitMessageTimeout(1);
    } while (!job.bDone.load(std::memory_order_acquire));
    thLoad.Wait();
  }

  if (!job.bOk) {
    // A file newer than the program is named as such first; every failed load then gets its box.
    if (g_bVersionTooNew) ReportRecordLoadFailure(strPath.c_str());
    std::string strText;
    StrFormat(strText, SJC("ステージファイル %s の読み込みに失敗しました！"), strPath.c_str());
    ReportLineAndBox(strText);
    return 0;
  }
  job.pStage->m_strPath = g_EdStage.m_strPath;
  job.pStage->m_bNumberedName = g_EdStage.m_bNumberedName;
  job.pStage->m_bLoadOk = 1;
  g_EdStage = std::move(*job.pStage);

  if (!g_EdStage.HasHero()) {
    StageFault(SJ("主人公が配置されていないのでプレイできません！"), bCloseOnFault);
    return 0;
  }
  if (pSnapshot) {
    cEdStage& s = *pSnapshot;
    s.CopyFrom(&g_EdStage);
    s.m_vecBackground = g_EdStage.m_vecBackground;
    s.m_vecVarName = g_EdStage.m_vecVarName;
    s.m_aEraseArea = g_EdStage.m_aEraseArea;
    s.m_vecTallyOn = g_EdStage.m_vecTallyOn;
    s.m_vecPlacedBlock.clear();
    s.m_vecPlacedChara.clear();
    s.m_vecPlacedItem.clear();
    s.m_vecPalBlock.clear();
    s.m_vecPalChara.clear();
    s.m_vecPalItem.clear();
  }
  return 1;
}
