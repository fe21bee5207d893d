#include "stage/replay.h"

#include <cerrno>
#include <cstring>

#include "base/guarded.h"
#include "base/report_stderr.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"
#include "host/time/local_time.h"
#include "stage/replay_link.h"

cReplay g_Replay;
cReplay g_ReplayLast;
std::string g_strPlayFile;

cReplay::cReplay() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cReplay::cReplay(const cReplay& src) : cRecord() {
  RegisterFields(DATA_VERSION);
  *this = src;
}

cReplay& cReplay::operator=(const cReplay& src) {
  if (this == &src) return *this;
  m_vecDir = src.m_vecDir;
  m_vecButton = src.m_vecButton;
  m_vecDirRun = src.m_vecDirRun;
  m_vecButtonRun = src.m_vecButtonRun;
  m_nSeed = src.m_nSeed;
  return *this;
}

void cReplay::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nSeed, 1);
}

bool cReplay::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (!ReadValueVector(fp, m_vecDir) || !ReadValueVector(fp, m_vecButton) || !ReadValueVector(fp, m_vecDirRun) ||
      !ReadValueVector(fp, m_vecButtonRun))
    return false;
  // Every value has its run length; a record where they differ cannot be played.
  if (m_vecDirRun.size() != m_vecDir.size() || m_vecButtonRun.size() != m_vecButton.size()) {
    fp.Fail();
    return false;
  }
  return !fp.Failed();
}

bool cReplay::Write(cRecFile& fp) {
  cRecord::Write(fp);
  WriteValueVector(fp, m_vecDir);
  WriteValueVector(fp, m_vecButton);
  WriteValueVector(fp, m_vecDirRun);
  WriteValueVector(fp, m_vecButtonRun);
  return true;
}

void cReplay::Clear() {
  Reset();
  m_vecDir.clear();
  m_vecButton.clear();
  m_vecDirRun.clear();
  m_vecButtonRun.clear();
  m_nDirPos = m_nButtonPos = 0;
  m_nDirCount = m_nButtonCount = 0;
}

namespace {

template <class W>
void RecordRun(std::vector<W>& vecValue, std::vector<uint32_t>& vecRun, W w) {
  if (!vecValue.empty() && !vecRun.empty() && vecValue.back() == w) {
    ++vecRun.back();
    return;
  }
  vecValue.push_back(w);
  vecRun.push_back(1);
}

// One frame of a stream: the value of the current run, and the step to the next run once this
// one has lasted its length (a run of length 0 lasts one frame).
uint16_t PlayRun(std::vector<uint16_t>& vecValue, std::vector<uint32_t>& vecRun, int& nPos, int& nCount) {
  uint16_t w = VecAt(vecValue, nPos);
  ++nCount;
  if (static_cast<uint32_t>(nCount) >= VecAt(vecRun, nPos)) {
    nCount = 0;
    ++nPos;
  }
  return w;
}

}  // namespace

void cReplay::Record(uint16_t wDir, uint16_t wButton) {
  RecordRun(m_vecDir, m_vecDirRun, wDir);
  RecordRun(m_vecButton, m_vecButtonRun, wButton);
}

int cReplay::Play(uint16_t& wDir, uint16_t& wButton) {
  if (m_nDirPos < 0 || m_nButtonPos < 0 || static_cast<size_t>(m_nDirPos) >= m_vecDir.size() ||
      static_cast<size_t>(m_nButtonPos) >= m_vecButton.size() || m_vecDirRun.size() < m_vecDir.size() ||
      m_vecButtonRun.size() < m_vecButton.size())
    return 1;
  wDir = PlayRun(m_vecDir, m_vecDirRun, m_nDirPos, m_nDirCount);
  wButton = PlayRun(m_vecButton, m_vecButtonRun, m_nButtonPos, m_nButtonCount);
  return 0;
}

int cReplay::SaveFile(const char* szPath, cEdStage& stage, cEdStage& stageStart, cSaveData& status) {
  RECFILE fp = RecFileOpenWrite(szPath);
  int nOk = 0;
  if (fp) {
    stage.WriteReplay(*fp, stageStart);
    Write(*fp);
    status.Write(*fp);
    nOk = RecFileClose(fp);
  }
  // The player pressed F1 or F2 for this file: a box says it was not saved, and play goes on.
  if (!nOk) ReportSaveFailedBox(szPath, errno);
  return nOk;
}

namespace {

// Why a replay file could not be used, after the open or the read failed (CP932).
std::string ReplayLoadFailureReason(const char* szPath, bool bOpened) {
  if (!bOpened && g_bVersionTooNew) return SJ("ソフトより上位のバージョンのファイルは使用できません。");
  std::vector<uint8_t> probe;
  if (!bOpened && !ReadFileWhole(NativePath(szPath ? szPath : ""), probe)) {
    switch (errno) {
      case ENOENT: return SJ("ファイルが見つかりません。");
      case EACCES:
      case EPERM: return SJ("ファイルを読む権限がありません。");
      default: return SJ("ファイルを開けません。") + " (" + Utf8ToCp932(std::strerror(errno)) + ")";
    }
  }
  return SJ("ファイルが途中で切れているか、壊れています。");
}

}  // namespace

int cReplay::LoadFile(const char* szPath, cEdStage& stage, cEdStage& stageStart, cSaveData& status) {
  RECFILE fp = RecFileOpenRead(szPath);
  const bool bOpened = fp != nullptr;
  int nOk = 0;
  if (fp) {
    nOk = LoadFrom(*fp, stage, stageStart, status);
    nOk = (RecFileClose(fp) && nOk) ? 1 : 0;
  }
  // Nothing changed; the player is told why and goes on from where the replay was chosen.
  if (!nOk) {
    std::string strText;
    StrFormat(strText, SJC("リプレイファイル %s の読み込みに失敗しました！\n%s"), szPath ? szPath : "",
              ReplayLoadFailureReason(szPath, bOpened).c_str());
    ReportLineAndBox(strText);
  }
  return nOk;
}

int cReplay::LoadFrom(cRecFile& fp, cEdStage& stage, cEdStage& stageStart, cSaveData& status) {
  const uint32_t nVersion = g_nReadVersion;

  // Everything is read into copies first, so a damaged file leaves the play state as it was.
  cEdStage newStage = stage;
  cReplay newReplay;
  cSaveData newStatus = status;
  bool bOk = newStage.Read(fp) && newReplay.Read(fp);
  if (bOk && nVersion > REPLAY_STATUS_VERSION) bOk = newStatus.Read(fp);
  // The file's version stays for the play of the replay.
  g_nReadVersion = nVersion;
  if (!bOk || fp.Failed()) return 0;

  stage = std::move(newStage);
  // The start-of-play stage keeps the settings, tally switches, erase areas, backgrounds and
  // variable names; its palettes and placed objects are empty.
  stageStart.CopyFrom(&stage);
  stageStart.m_vecTallyOn = stage.m_vecTallyOn;
  stageStart.m_aEraseArea = stage.m_aEraseArea;
  stageStart.m_vecBackground = stage.m_vecBackground;
  stageStart.m_vecVarName = stage.m_vecVarName;
  stageStart.m_vecPalBlock.clear();
  stageStart.m_vecPalChara.clear();
  stageStart.m_vecPalItem.clear();
  stageStart.m_vecPlacedBlock.clear();
  stageStart.m_vecPlacedChara.clear();
  stageStart.m_vecPlacedItem.clear();
  *this = newReplay;
  m_nDirPos = m_nButtonPos = 0;
  m_nDirCount = m_nButtonCount = 0;
  if (nVersion > REPLAY_STATUS_VERSION) status = newStatus;
  return 1;
}

int MakeReplayFileName(std::string& strOut, const char* szStagePath) {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return MakeReplayFileName(strOut, szStagePath, st);
}

int MakeReplayFileName(std::string& strOut, const char* szStagePath, const SYSTEMTIME& stNow) {
  std::string strExt;
  StrFormat(strExt, "rpl4_%s", std::to_string(DATA_VERSION).c_str());
  strOut.clear();
  if (!szStagePath || !*szStagePath) return 1;

  std::string strName = szStagePath;
  StripDirectory(strName);
  AddStageSuffix(&strName, g_SaveData.m_bNumbered, g_SaveData.m_nNumber1, g_SaveData.m_nNumber2);
  std::string strPath;
  StrFormat(strPath, "user_data\\rpl4\\%s", strName.c_str());
  StripExtension(strPath);
  std::string strBase;
  StrFormat(strBase, "%s__%04d__%02d_%02d__%02d_%02d", strPath.c_str(), stNow.wYear, stNow.wMonth, stNow.wDay,
            stNow.wHour, stNow.wMinute);
  strOut = strBase + "." + strExt;
  if (PathExists(strOut)) {
    for (int n = 2; n <= 999; ++n) {
      StrFormat(strOut, "%s (%d).%s", strBase.c_str(), n, strExt.c_str());
      if (!PathExists(strOut)) break;
    }
  }
  MakeFullPath(strOut);
  return 1;
}

void ConnectReplayLink() {
  REPLAYLINK& link = ReplayLink();
  link.fnLoad = [](const std::string& strPath) {
    return g_Replay.LoadFile(strPath.c_str(), g_EdStage, g_EdStageStart, g_SaveData);
  };
  link.fnSave = [](const std::string& strPath, int bLast) {
    return bLast ? g_ReplayLast.SaveFile(strPath.c_str(), g_EdStage, g_EdStageStart, g_ReplaySaveDataLast)
                 : g_Replay.SaveFile(strPath.c_str(), g_EdStage, g_EdStageStart, g_ReplaySaveData);
  };
  // The stage being played, in the story as outside it.
  link.fnMakeName = [] {
    std::string strName;
    MakeReplayFileName(strName, g_SaveData.m_strStagePath.c_str());
    return strName;
  };
  // The stage set-up of replay play reads the file again from the stage record's path.
  link.fnSetPlayFile = [](const std::string& strPath) {
    g_strPlayFile = strPath;
    g_EdStage.m_strPath = strPath;
  };
}
