// "ステータスの操作2": a state of a character, or an axis's auto-scroll.
#include <algorithm>

#include "base/guarded.h"
#include "data/cmd.h"
#include "data/stage.h"
#include "flow/cmd_state.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int WHOSE_SYSTEM = 5;
constexpr int SCALE_MAX = 10;  // "×100"

// The character a command's whose names: itself, or a target slot (null when empty).
cChara* WhoseChara(cChara& chara, int nWhose) {
  if (nWhose >= 1 && nWhose <= cChara::TARGET_SLOTS) return VecAt(chara.m_vecTarget, nWhose - 1);
  return &chara;
}

int8_t Byte(int n) { return static_cast<int8_t>(n); }

}  // namespace

void KillChara(cChara& victim, const cChara* pActing) {
  if (victim.m_nControl == 0)
    victim.m_nHp = 0;
  else
    victim.m_bVanish = 1;
  if (&victim != pActing && g_lpStageScene) g_lpStageScene->m_bHpCheck = 1;
}

int ExecStatusOperation2(cChara& chara, cEdCmd& cmd) {
  const int nWhose = cmd.Param(0);
  const int nWhich = cmd.Param(1);
  const int nValue = cmd.Param(2);
  if (nWhose == WHOSE_SYSTEM) {
    if (!g_lpStageScene || (nWhich != 0 && nWhich != 1)) return 0;
    (nWhich == 0 ? g_EdStage.m_nScrollKindX : g_EdStage.m_nScrollKindY) = nValue;
    g_lpStageScene->RearmAutoScroll(nWhich);
    return 0;
  }
  cChara* p = WhoseChara(chara, nWhose);
  if (!p) return 0;
  cPlayer* pHero = p->m_nControl == 0 ? dynamic_cast<cPlayer*>(p) : nullptr;
  switch (nWhich) {
    case 0: KillChara(*p, &chara); break;
    case 1: p->m_Def.m_bTransparent = Byte(nValue); break;
    case 2: p->m_Def.m_bFixedDir = Byte(nValue); break;
    case 3:
      if (pHero) pHero->SetFlyMode(nValue, 1);
      break;
    case 4: p->m_Def.m_nInvincible = Byte(nValue); break;
    case 5: {
      // A size outside the list is held at its ends: a larger one would overflow the body's sizes
      // and not fit the size byte (the next change would move the body from a wrong old size), and
      // 0 or less would leave no body at all.
      const int nScale = std::clamp(nValue, 1, SCALE_MAX);
      p->SetScale(nScale, p->m_Def.m_nScale);
      p->m_Def.m_nScale = Byte(nScale);
      if (pHero) pHero->RebuildHitBoxes();
      break;
    }
    case 6:
      p->m_Def.m_bScrollSync = Byte(nValue);
      p->m_bAutoScroll = p->m_Def.m_bScrollSync;
      break;
    default: break;
  }
  return 0;
}
