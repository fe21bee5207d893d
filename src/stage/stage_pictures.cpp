// The stage's own picture sets, built when the scene is entered: the dedicated character bitmaps
// (four entries a Bmp_CharaExc row from row 1), the sword images (four a SwordType row from row 0)
// and the effect images (two an Effect row from row 1). The descriptors stay beside the surfaces so
// that a lost device can build them again; a picture that will not load leaves its entry blank so
// later rows keep their indices.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/report_log.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surfaces.h"
#include "stage/stage_scene.h"

namespace {
// One entry of a row: its file, memory kind, link flag, mirror width, optional flag and the entry
// (within the row) it shares its picture with, -1 none.
struct PICTUREENTRY {
  const std::string* pFile;
  int nDDMemType;
  int bLink;
  int nMirrorW;
  int bOptional;
  int nLinkTo;
};

// Appends a row's entries, creates them last entry first, and links the copies.
void AppendRow(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo,
               const std::vector<PICTUREENTRY>& vecEntry, const char* szFailure) {
  const size_t nFirst = vecSD.size();
  for (const PICTUREENTRY& e : vecEntry) {
    vecSD.emplace_back();
    DDSURFACEINFO& info = vecInfo.emplace_back();
    info.Set(e.pFile->c_str(), 1, e.nDDMemType, 0, e.bLink, 0, e.bOptional, e.nMirrorW, 0, 0, 0);
  }
  for (size_t k = vecEntry.size(); k-- > 0;) {
    const DDSURFACEINFO& info = vecInfo[nFirst + k];
    int nCode = DDCreateSurfaceFromFile(&vecSD[nFirst + k], info.szFileName, 1, g_nBpp, info.nDDMemType,
                                        info.nDTMemType, info.bLink, info.bPalIndex, info.nMirrorW, info.nMirrorH, 0);
    if (!DDCheckError(nCode)) ECLogPrintf(szFailure, info.szFileName);
  }
  for (size_t k = 0; k < vecEntry.size(); ++k)
    if (vecEntry[k].nLinkTo >= 0) vecSD[nFirst + k].lpLinkSD = &vecSD[nFirst + static_cast<size_t>(vecEntry[k].nLinkTo)];
}

// Releases a set and makes room for nEntries, so the links into it stay valid.
void ResetSet(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, size_t nEntries) {
  DDReleaseSurfaceVec(vecSD);
  vecSD.clear();
  vecInfo.clear();
  vecSD.reserve(nEntries);
  vecInfo.reserve(nEntries);
}

int Linked() { return g_lpDTCon ? 1 : 0; }
}  // namespace

void cStageScene::LoadCharaSpBitmaps() {
  const std::vector<cEdBmpCharaExc>& vecRow = g_Database.m_vecBmpCharaExc;
  ResetSet(g_vCharaSpSD, g_vCharaSpSDInfo, vecRow.empty() ? 0 : 4 * (vecRow.size() - 1));
  for (size_t r = 1; r < vecRow.size(); ++r) {
    const cEdBmpCharaExc& row = vecRow[r];
    const int nCell = std::clamp(row.m_nCellSize, 1, 16);
    const int nMirror = row.m_bOwnCellSize ? 32 * nCell : 32;
    const int d3d = Linked();
    AppendRow(g_vCharaSpSD, g_vCharaSpSDInfo,
              {{&row.m_strFile, 0, 0, 0, 0, -1},
               {&row.m_strFile, 0, d3d, nMirror, 0, 0},
               {&row.m_strFile, 1, d3d, 0, 0, 0},
               {&row.m_strFile, 1, d3d, nMirror, 0, 0}},
              "専用bmp %s 読み込み失敗！");
  }
}

void cStageScene::LoadSwordImages() {
  const std::vector<cEdSwordType>& vecRow = g_Database.m_vecSwordType;
  ResetSet(g_vSwordSD, g_vSwordSDInfo, 4 * vecRow.size());
  for (const cEdSwordType& row : vecRow) {
    const int d3d = Linked();
    AppendRow(g_vSwordSD, g_vSwordSDInfo,
              {{&row.m_strFile1, 0, 0, 0, 0, -1},
               {&row.m_strFile2, 0, 0, 0, 0, -1},
               {&row.m_strFile1, 1, d3d, 0, 0, 0},
               {&row.m_strFile2, 1, d3d, 0, 0, 1}},
              "ソード %s 読み込み失敗！");
  }
}

void cStageScene::LoadEffectImages() {
  const std::vector<cEdEffect>& vecRow = g_Database.m_vecEffect;
  ResetSet(g_vEffectSD, g_vEffectSDInfo, vecRow.empty() ? 0 : 2 * (vecRow.size() - 1));
  for (size_t r = 1; r < vecRow.size(); ++r) {
    const cEdEffect& row = vecRow[r];
    AppendRow(g_vEffectSD, g_vEffectSDInfo, {{&row.m_strFile, 0, 0, 0, 1, -1}, {&row.m_strFile, 1, Linked(), 0, 1, 0}},
              "エフェクト %s 読み込み失敗！");
  }
}

void ReleaseStagePictures() {
  const bool bDevice = g_lpDTCon || g_lpDDrawCon;  // without one, the surfaces went with it
  for (auto [pSD, pInfo] : {std::pair{&g_vCharaSpSD, &g_vCharaSpSDInfo}, std::pair{&g_vSwordSD, &g_vSwordSDInfo},
                            std::pair{&g_vEffectSD, &g_vEffectSDInfo}}) {
    if (bDevice) DDReleaseSurfaceVec(*pSD);
    pSD->clear();
    pInfo->clear();
  }
}
