/*
 * Runs the flow commands that show an effect, a character effect, a screen effect or a picture on
 * the stage. Each CmdXxx wrapper passes the command definition to its ExecXxx worker. The scene's
 * picture list is kept in step, by position, with the global lists of surfaces and surface
 * descriptors, so each insertion or removal touches all three at the same index. CalcShowPos turns
 * a command's placement mode into the top-left position shared by the effect and picture workers.
 */
#include "flow/cmd_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "base/guarded.h"
#include "base/sys_ini.h"
#include "base/util.h"
#include "data/cmd.h"
#include "data/database.h"
#include "flow/effect_wait.h"
#include "flow/flow_run.h"
#include "flow/row_check.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/display_report.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surfaces.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int BLOCK = 32;
constexpr int FRAMES_PER_TENTH = 6;

// The stage scene a command acts on, or null once it is closing (or without one).
cStageScene* ActiveScene() {
  cStageScene* p = g_lpStageScene;
  return p != nullptr && !p->m_bQuit ? p : nullptr;
}

int ClampToInt(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

// Removes one picture with its surface and descriptor.
void RemovePicture(cStageScene& scene, std::list<cPictureInst>::iterator it) {
  // The index is taken before the erase. The global lists are changed only when both are long
  // enough to hold that index.
  const auto nIndex = std::distance(scene.m_lstPicture.begin(), it);
  scene.m_lstPicture.erase(it);
  if (nIndex >= static_cast<long>(g_lstPictureSurface.size()) || nIndex >= static_cast<long>(g_lstPictureSurfInfo.size()))
    return;
  auto itSurf = std::next(g_lstPictureSurface.begin(), nIndex);
  DDReleaseSurface(&*itSurf);
  g_lstPictureSurface.erase(itSurf);
  g_lstPictureSurfInfo.erase(std::next(g_lstPictureSurfInfo.begin(), nIndex));
}

std::list<cPictureInst>::iterator FindPictureById(cStageScene& scene, int nId) {
  return std::find_if(scene.m_lstPicture.begin(), scene.m_lstPicture.end(),
                      [&](const cPictureInst& pic) { return pic.m_bHasId && pic.m_nId == nId; });
}

// Video memory, unless a stretched picture cannot be stretched there or video memory runs short.
int PictureMemType(int nSize) {
  if (g_lpDTCon == nullptr && g_lpDDrawCon == nullptr) return 0;
  return (nSize != 100 && !g_SysIni.m_bDDVideoStretch) || IsVideoMemoryLow() ? 1 : 0;
}

}  // namespace

int ScaleByPercent(int nSize, int nPercent) {
  return ClampToInt(std::llround(static_cast<double>(nSize) * nPercent / 100.0));
}

// Mode 0 centres on the point 320, 240 past the scroll position. Modes 1 and 2 centre on the
// character or the first player, using 0 when there is none. Mode 3 places at block (nBx, nBy)
// from the scroll position, so nBx 2 with scroll 100 gives 164. Mode 4 places at that block
// counted from the scroll margins. Any other mode gives (0, 0).
void CalcShowPos(double& dX, double& dY, int nWidth, int nHeight, const cChara* pChara, int nMode, int nBx, int nBy,
                 int nDx, int nDy) {
  double sx = 0, sy = 0;
  int nMarginX = 10, nMarginY = 10;
  if (const cStageScene* p = g_lpStageScene) {
    sx = p->m_ScrollX.m_dPos;
    sy = p->m_ScrollY.m_dPos;
    nMarginX = p->m_ScrollX.m_nMargin;
    nMarginY = p->m_ScrollY.m_nMargin;
  }
  const int hw = nWidth / 2, hh = nHeight / 2;
  const cChara* pCentre = nMode == 1 ? pChara : (nMode == 2 && !g_vPlayer.empty() ? &g_vPlayer.front() : nullptr);
  switch (nMode) {
    case 0:
      dX = sx + 320 - hw + nDx;
      dY = sy + 240 - hh + nDy;
      break;
    case 1:
    case 2:
      dX = (pCentre ? pCentre->CentreX() : 0) + sx - hw + nDx;
      dY = (pCentre ? pCentre->CentreY() : 0) + sy - hh + nDy;
      break;
    case 3:
      dX = sx + static_cast<double>(nBx) * BLOCK + nDx;
      dY = sy + static_cast<double>(nBy) * BLOCK + nDy;
      break;
    case 4:
      dX = (static_cast<double>(nBx) + nMarginX) * BLOCK + nDx;
      dY = (static_cast<double>(nBy) + nMarginY) * BLOCK + nDy;
      break;
    default:
      dX = dY = 0;
      break;
  }
}

int ExecRunEffect(cChara& chara, cEdCmd& cmd) {
  cStageScene* pScene = ActiveScene();
  if (pScene == nullptr) return 0;
  const int nEffect = cmd.Param(0);
  // Effect 0 clears every running effect instead of starting one.
  if (nEffect == 0) {
    pScene->m_lstEffect.clear();
    return 0;
  }
  if (!cEffectInst::CheckEffect(nEffect)) return 0;
  const cEdEffect& row = VecAt(g_Database.m_vecEffect, static_cast<int16_t>(nEffect));
  // Parameter 6 is a percentage applied to both width and height.
  const int w = ScaleByPercent(row.m_nWidth, cmd.Param(6)), h = ScaleByPercent(row.m_nHeight, cmd.Param(6));
  double x = 0, y = 0;
  CalcShowPos(x, y, w, h, &chara, cmd.Param(1), cmd.Param(2), cmd.Param(3), cmd.Param(4), cmd.Param(5));
  const int bWait = cmd.Param(7) ? 1 : 0;
  pScene->m_lstEffect.emplace_back(nEffect, x, y, w, h, bWait);
  if (!bWait) return 0;
  int64_t nFrames = 0;
  // Sums the frame times as tenths × 6 frames in 64 bits, then clamps the total to int.
  for (const cEdEffectPart& part : row.m_vecFrame) nFrames += int64_t{part.m_nTime} * FRAMES_PER_TENTH;
  WaitForPresentation(*pScene, 2, 0, ClampToInt(nFrames));
  return 0;
}

int ExecRunCharaEffect(cChara& chara, cEdCmd& cmd) {
  chara.m_CharaEffect.Start(cmd.Param(0), cmd.Param(1), cmd.Param(2));
  return 0;
}

int ExecRunScrEffect(cChara&, cEdCmd& cmd) {
  cStageScene* pScene = g_lpStageScene;
  if (pScene == nullptr) return 0;
  pScene->m_ScrEffect.Start(cmd.Param(0), cmd.Param(1), cmd.Param(2));
  // When no screen effect is running after Start and the device uses a virtual back buffer,
  // DDSetVirBackBuffer(0) is called.
  if (pScene->m_ScrEffect.m_nEffect == 0 && g_lpDTCon != nullptr && g_lpDTCon->bVirBackBuffer) DDSetVirBackBuffer(0);
  return 0;
}

int ExecShowPicture(cChara& chara, cEdCmd& cmd) {
  cStageScene* pScene = ActiveScene();
  if (pScene == nullptr) return 0;
  const int nPicture = cmd.Param(0);
  const int bHasId = cmd.Param(12) ? 1 : 0, nId = cmd.Param(13);
  // Picture 0 removes pictures: all of them without an id, otherwise only the first picture with
  // that id.
  if (nPicture == 0) {
    if (!bHasId) {
      pScene->ReleasePictures();
    } else if (auto it = FindPictureById(*pScene, nId); it != pScene->m_lstPicture.end()) {
      RemovePicture(*pScene, it);
    }
    return 0;
  }
  if (!CheckRow(g_Database.m_vecPicture, nPicture)) return 0;
  const int nSize = cmd.Param(7);
  const cEdPicture& row = VecAt(g_Database.m_vecPicture, static_cast<int16_t>(nPicture));
  DDSURFACEDATA sd;
  DDSURFACEINFO info;
  info.Set(row.m_strFile.c_str(), 1, PictureMemType(nSize), 0, 0, 0, 0, 0, 0, 0, 0);
  const int nCode = DDCreateSurfaceFromFile(&sd, info.szFileName, 1, g_nBpp, info.nDDMemType, info.nDTMemType, 0, 0,
                                            0, 0, 0);
  // A failed load returns before any same-id picture is removed, so the old picture stays on show.
  if (!DDCheckError(nCode)) {
    ErrorBoxf(SJC("%s 読み込み失敗！"), row.m_strFile.c_str());
    return 0;
  }
  // A picture with the same id gives up its place to the new one.
  auto itPlace = pScene->m_lstPicture.end();
  long nIndex = static_cast<long>(pScene->m_lstPicture.size());
  if (bHasId) {
    if (auto it = FindPictureById(*pScene, nId); it != pScene->m_lstPicture.end()) {
      nIndex = std::distance(pScene->m_lstPicture.begin(), it);
      // itPlace is the element after the old picture, so the new one takes its place in the list,
      // and nIndex keeps the surfaces at the same position.
      itPlace = std::next(it);
      RemovePicture(*pScene, it);
    }
  }
  const int w = ScaleByPercent(sd.nWidth, nSize), h = ScaleByPercent(sd.nHeight, nSize);
  double x = 0, y = 0;
  CalcShowPos(x, y, w, h, &chara, cmd.Param(1), cmd.Param(2), cmd.Param(3), cmd.Param(4), cmd.Param(5));
  // Parameter 14 shows the picture for one frame; otherwise parameter 9 gives tenths, each worth
  // six frames.
  const int nFrames = cmd.Param(14) ? 1 : ClampToInt(int64_t{cmd.Param(9)} * FRAMES_PER_TENTH);
  const int bWait = cmd.Param(10) ? 1 : 0;
  auto itNew = pScene->m_lstPicture.emplace(itPlace);
  itNew->Set(nPicture, x, y, w, h, cmd.Param(11) ? 1 : 0, cmd.Param(6), nSize, cmd.Param(8), nFrames, bWait, bHasId, nId);
  // The index is clamped to each global list's length, so an insert never goes past the end of
  // that list.
  const size_t nAt = std::min<size_t>(static_cast<size_t>(nIndex), g_lstPictureSurface.size());
  g_lstPictureSurface.insert(std::next(g_lstPictureSurface.begin(), static_cast<long>(nAt)), sd);
  g_lstPictureSurfInfo.insert(
      std::next(g_lstPictureSurfInfo.begin(), static_cast<long>(std::min(nAt, g_lstPictureSurfInfo.size()))), info);
  if (!bWait) return 0;
  const cPictureInst* pAdded = &*itNew;
  const int nMode = cmd.Param(8);
  if (nMode == 0)
    WaitForPresentation(*pScene, PAUSEWAIT::KIND_PICTURE, 1, 0);
  else if (nMode == cPictureInst::MODE_TIMED)
    WaitForPresentation(*pScene, PAUSEWAIT::KIND_PICTURE, 0, nFrames);
  else
    pScene->RunModalWait(0);  // shown until the stage ends: the game waits as the last wait was left
  // The wait's drawing may already have let a timed picture go: the one added here goes now, if
  // it is still on show.
  auto it = std::find_if(pScene->m_lstPicture.begin(), pScene->m_lstPicture.end(),
                         [&](const cPictureInst& pic) { return &pic == pAdded; });
  if (it != pScene->m_lstPicture.end()) RemovePicture(*pScene, it);
  return 0;
}

namespace {
// Runs EXEC only when the run has a command definition and discards its result; the wrapper
// returns 0 either way.
template <int (*EXEC)(cChara&, cEdCmd&)>
int RunCmd(cChara& chara, cFlowRunCmd& run) {
  return run.m_pCmd != nullptr ? (EXEC(chara, *run.m_pCmd), 0) : 0;
}
}  // namespace

int CmdRunEffect(cChara& chara, cFlowRunCmd& run) { return RunCmd<ExecRunEffect>(chara, run); }
int CmdRunCharaEffect(cChara& chara, cFlowRunCmd& run) { return RunCmd<ExecRunCharaEffect>(chara, run); }
int CmdRunScrEffect(cChara& chara, cFlowRunCmd& run) { return RunCmd<ExecRunScrEffect>(chara, run); }
int CmdShowPicture(cChara& chara, cFlowRunCmd& run) { return RunCmd<ExecShowPicture>(chara, run); }
