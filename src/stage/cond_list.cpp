// Single conditions, and the condition lists of characters and items with their latches.
#include "base/guarded.h"
#include "base/util.h"
#include "data/save_data.h"
#include "flow/status_cond.h"
#include "stage/chara.h"
#include "stage/item.h"
#include "stage/stage_scene.h"

BOOL cStageScene::CheckLatchedList(std::vector<cEdCond>& vecCond, int nMode, int bLatch, uint8_t* pLatch,
                                   cChara* pSubject) {
  if (vecCond.empty()) return 1;
  if (bLatch && pLatch && *pLatch) return 1;
  if (!CheckCondList(vecCond, nMode, pSubject)) return 0;
  if (pLatch) *pLatch = 1;
  return 1;
}

BOOL cStageScene::CheckCharaCond(cChara& chara) {
  return CheckLatchedList(chara.m_Def.m_vecCond, chara.m_Def.m_nCondMode, chara.m_Def.m_bCondLatch,
                          &chara.m_byCondLatch, &chara);
}

BOOL cStageScene::CheckItemCond(cItem& item) {
  return CheckLatchedList(item.m_Def.m_vecCond, item.m_Def.m_nCondMode, item.m_Def.m_bCondLatch, &item.m_byCondLatch,
                          FirstPlayer());
}

// Kinds 1-3 compare a common, stage or character variable with the condition's value; kind 4 is the
// status condition; kinds 5-7 ask the subject character. No other kind holds.
BOOL cStageScene::TestCond(cEdCond& cond, cChara* pSubject) {
  int nVar = 0;
  switch (cond.m_nKind) {
    case COND_COMMONVAR:
      nVar = VecAt(g_SaveData.m_vecCommonVar, cond.m_nIndex);
      break;
    case COND_STAGEVAR:
      nVar = VecAt(m_vecStageVar, cond.m_nIndex);
      break;
    case COND_CHARAVAR:
      if (!pSubject) return 0;
      nVar = VecAt(pSubject->m_vecVar, cond.m_nIndex);
      break;
    case COND_STATUS:
      return pSubject != nullptr ? TestStatusCond(cond, *pSubject) : 0;
    case COND_FLAGSTATUS:
      return pSubject ? pSubject->TestStatusCond2(cond) : 0;
    case COND_STATE:
      return pSubject ? pSubject->TestStateCond(cond) : 0;
    case COND_DISTANCE:
      return pSubject ? pSubject->TestDistanceCond(cond) : 0;
    default:
      return 0;
  }
  return CompareByOp(nVar, cond.m_nValue, cond.m_nOp);
}
