// Where a picture or an effect of a command is shown.
#include "flow/cmd_state.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

#include <algorithm>
#include <cstdint>

namespace {

// Positions from a file's cells and offsets, held within int.
int Sat(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

}  // namespace

// Gives the top-left of a box of nWidth by nHeight in stage coordinates, computed in 64 bits and
// saturated to int. Mode 1 centres it on chara. Mode 2 centres it on the first player, or on chara
// if there is none. Mode 3 uses 32-pixel cells counted from the scroll.
void CalcShowPos(int& nX, int& nY, int nWidth, int nHeight, const cChara& chara, int nMode, int nBX, int nBY,
                 int nDX, int nDY) {
  const cStageScene* pScene = g_lpStageScene;
  const int nSX = pScene ? TruncPos(pScene->m_ScrollX.m_dPos) : 0;
  const int nSY = pScene ? TruncPos(pScene->m_ScrollY.m_dPos) : 0;
  const int nHalfW = nWidth / 2, nHalfH = nHeight / 2;
  auto centreOn = [&](const cChara& c) {
    nX = Sat(int64_t{c.CentreX()} + nSX - nHalfW + nDX);
    nY = Sat(int64_t{c.CentreY()} + nSY - nHalfH + nDY);
  };
  switch (nMode) {
    case 1: centreOn(chara); break;
    case 2: centreOn(g_vPlayer.empty() ? chara : g_vPlayer.front()); break;
    case 3:
      nX = Sat(int64_t{nSX} + int64_t{nBX} * 32 + nDX);
      nY = Sat(int64_t{nSY} + int64_t{nBY} * 32 + nDY);
      break;
    case 4:
      // Mode 4 counts cells from the stage origin, shifted by the scroll margins, with the scroll
      // itself ignored.
      nX = Sat((int64_t{nBX} + (pScene ? pScene->m_ScrollX.m_nMargin : 0)) * 32 + nDX);
      nY = Sat((int64_t{nBY} + (pScene ? pScene->m_ScrollY.m_nMargin : 0)) * 32 + nDY);
      break;
    default:
      // Any other mode centres on 320,240 of the screen. For example, with scroll 100 and width
      // 64, nX = 100+320-32+nDX = 388+nDX.
      nX = Sat(int64_t{nSX} + 320 - nHalfW + nDX);
      nY = Sat(int64_t{nSY} + 240 - nHalfH + nDY);
      break;
  }
}
