/*
 * Play rules shared by the stage code: the pause key, the play-time and countdown clocks, and the
 * character list's edit counter with faction filing and erasure. It also gives the direction
 * number of a replayed direction word. Cached lists compare against the edit counter, so every
 * addition or removal must call NoteNpcListEdit.
 */
#include "stage/play_rules.h"

#include <algorithm>
#include <iterator>

#include "base/guarded.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "platform/graphics/frame_timer.h"
#include "platform/input/input.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {
constexpr int TIME_MAX = 999;
constexpr UINT TIME_PERIOD = 60;  // calls per second of the time limit
}  // namespace

int cStageScene::CheckPauseKey() {
  if (!(GetAsyncKeyState(VK_SPACE) & 0x8000)) return 0;
  StageSE(SE_PAUSE);
  // Saves state and step so play can return to them after the pause.
  m_nSavedState = m_nState;
  m_nSavedStep = m_nStep;
  return 1;
}

void cStageScene::CountPlayTime() {
  if (m_nPlayTime >= PLAY_TIME_MAX) return;
  ++m_nPlayFrames;
  // Hundredths of a second at 60 calls a second. For example, 90 frames give 150.
  m_nPlayTime = static_cast<int>(static_cast<int64_t>(m_nPlayFrames) * 100 / 60);
  if (m_nPlayTime > PLAY_TIME_MAX) m_nPlayTime = PLAY_TIME_MAX;
}

int cStageScene::CountDownTime(int nDelta) {
  if (m_bNoTimeLimit) return 0;
  // The clock moves once per 60 calls. Once it reaches 0, each further step returns 1.
  if (!EveryNFrames(1, TIME_PERIOD)) return 0;
  m_nTime += nDelta;
  if (m_nTime > TIME_MAX) {
    m_nTime = TIME_MAX;
    return 0;
  }
  if (m_nTime > 0) return 0;
  m_nTime = 0;
  return 1;
}

namespace {
uint64_t s_nNpcListEdits = 0;
}  // namespace

uint64_t NpcListEdits() { return s_nNpcListEdits; }
void NoteNpcListEdit() { ++s_nNpcListEdits; }

void FileNpc(std::vector<std::list<cChara*>>& vecByFaction, cNpc& npc) {
  std::list<cChara*>& lstFaction = VecAt(vecByFaction, npc.m_nFaction);
  lstFaction.push_back(&npc);
  // Only the first filing is remembered, which lets EraseNpc remove that entry without a search.
  if (npc.m_Filing.pFaction) return;
  npc.m_Filing.pFaction = &lstFaction;
  npc.m_Filing.it = std::prev(lstFaction.end());
}

std::list<cNpc>::iterator EraseNpc(std::list<cNpc>& lst, std::list<cNpc>::iterator it) {
  NoteNpcListEdit();
  it->UnlinkAll();
  if (g_lpStageScene) {
    std::list<cChara*>& lstFaction = VecAt(g_lpStageScene->m_vecCharaByFaction, it->m_Def.m_nPassGroup);
    if (it->m_Filing.pFaction == &lstFaction) {
      lstFaction.erase(it->m_Filing.it);
    } else if (auto f = std::find(lstFaction.begin(), lstFaction.end(), &*it); f != lstFaction.end()) {
      lstFaction.erase(f);
    }
  }
  return lst.erase(it);
}

int DirNumAsPolled(WORD wDir) {
  // With opposite bits set, the number is built by hand. For example, bits 1, 2 and 8 give 5 - 1 +
  // 1 + 3 = 8.
  const bool bOpposite = (wDir & 3) == 3 || (wDir & 12) == 12;
  if (!bOpposite) return cInput::GetDirNum(wDir);
  int n = 5;
  if (wDir & 1) n -= 1;
  if (wDir & 2) n += 1;
  if (wDir & 4) n -= 3;
  if (wDir & 8) n += 3;
  return n;
}
