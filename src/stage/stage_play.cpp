// The play frame: input, timers, the sub-steps that move and test every object, then the draw;
// and the decision that follows a lost hero once its death display is over.
#include <climits>
#include <iterator>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "base/scene.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "platform/graphics/device.h"
#include "platform/input/input.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/replay.h"
#include "stage/replay_keys.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

constexpr int LIFE_FOREVER = INT_MAX;

cInput& Player1() { return VecAt(g_Input, 0); }

// The characters' and items' start of a sub-step: with a living hero, those whose life ran out
// go; every character's invincibility counts down, its contacts clear and its position is kept.
// The joined walk (not bGeneral) also sets each character's activity first, after its appearance
// with bAppearance: a character's activity, life and counters touch nothing of the others', nor
// anything the items' and shots' appearance reads.
void StartNpcSubStep(cStageScene& sc, bool bGeneral, bool bAppearance, bool bLive,
                     const std::vector<uint8_t>& vecGroupFlag) {
  auto expired = [](cNpc& npc) { return !npc.m_bDead && npc.m_nLife != LIFE_FOREVER && --npc.m_nLife < 0; };
  auto tick = [](cNpc& npc) {
    npc.TickInvincible();
    npc.ClearContacts();
    npc.SavePosition();
  };
  if (bGeneral && bLive) {
    for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) it = expired(*it) ? EraseNpc(g_lstNpc, it) : std::next(it);
  } else if (!bGeneral) {
    cNpcLookahead ahead(sc.NpcAddresses());
    for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) {
      ahead.Step();
      if (auto itNext = std::next(it); itNext != g_lstNpc.end()) itNext->PrefetchStartLines();
      if (bAppearance) sc.UpdateNpcAppearance(*it);
      it->UpdateActivity(vecGroupFlag);
      if (bLive && expired(*it)) {
        it = EraseNpc(g_lstNpc, it);
        continue;
      }
      tick(*it);
      ++it;
    }
  }
  if (bLive) {
    for (auto it = g_lstItem.begin(); it != g_lstItem.end();) {
      if (it->m_nLife != LIFE_FOREVER && --it->m_nLife < 0) it = g_lstItem.erase(it);
      else ++it;
    }
  }
  if (bGeneral)
    for (cNpc& npc : g_lstNpc) tick(npc);
}

}  // namespace

void cStageScene::Play() {
  if (CheckPauseKey()) {
    m_nStep = 0;
    m_nState = STATE_PAUSE;
    return;
  }
  if (CheckReplayKeys()) return;
  ++m_nFrame;
  cInput& in = Player1();
  if (g_SceneManager.m_nPlayMode == 4) {
    in.ClearDir();
    in.ClearButtons();
    uint16_t wDir = 0, wButton = 0;
    if (g_Replay.Play(wDir, wButton)) {
      g_SaveData.RestoreStartState(1);
      SetStage(1, 1);
      m_nState = StateAfterSetup();
      return;
    }
    in.m_wDir = wDir;
    in.m_wButton = wButton;
    in.m_nDirNum = DirNumAsPolled(wDir);
    in.RecordHistory();
    in.UpdateKeyLogs();
  } else {
    if (in.m_wButton == 0) m_bButtonLatch = 0;
    else if (m_bButtonLatch) in.m_wButton = 0;
    in.RecordHistory();
    in.UpdateKeyLogs();
    if (g_SystemData.m_bReplay) g_Replay.Record(in.m_wDir, in.m_wButton);
  }
  CountPlayTime();
  cChara* pHero = FirstPlayer();
  if (CountDownTime(-1) && pHero && !pHero->m_bDead) {
    HeroLost();
    return;
  }
  if (pHero) pHero->ResetFlowFrame();
  cNpcLookahead ahead(NpcAddresses());
  for (auto it = g_lstNpc.begin(); it != g_lstNpc.end(); ++it) {
    cNpc& npc = *it;
    ahead.Step();
    if (auto itNext = std::next(it); itNext != g_lstNpc.end()) itNext->PrefetchStepLines();
    if (!npc.m_bDead) npc.ResetFlowFrame();
    npc.m_bPinScreenX = npc.m_bPinScreenY = 0;
  }
  if (pHero) pHero->m_bPinScreenX = pHero->m_bPinScreenY = 0;
  if (RunSubSteps() != RESULT_GO) return;
  Draw(1, 0, 1, 1);
}

// The sub-steps of one play frame; anything but RESULT_GO ends the frame undrawn.
int cStageScene::RunSubSteps() {
  const int s = g_EdStage.m_nHitFactor;
  for (int k = 1; k <= s; ++k) {
    m_nSubStep = k;
    ++m_nSubStepCount;
    // StartNpcSubStep's joined walk sets the characters' activity. Without conditions, groups or
    // items, nothing of one character's appearance reads another's, so that walk also does the
    // appearance.
    cChara* pHero = FirstPlayer();
    const bool bGeneral = m_bGeneralSteps != 0;
    const bool bOneWalk = !bGeneral && pHero && g_lstItem.empty() && !NpcsHaveCondsOrGroups();
    UpdateAppearance(bGeneral, !bOneWalk);
    if (!pHero) {
      if (!bGeneral)
        for (cNpc& npc : g_lstNpc) npc.UpdateActivity(m_vecSubStepFlag);
      return RESULT_GO;
    }
    StartNpcSubStep(*this, bGeneral, bOneWalk, !pHero->m_bDead, m_vecSubStepFlag);
    pHero->TickInvincible();
    pHero->ClearContacts();
    pHero->SavePosition();
    m_ScrollX.Advance();
    m_ScrollY.Advance();
    if (!pHero->m_bDead) {
      if (const int r = MoveNpcs(true)) return r;
      if (const int r = StepHero(g_vPlayer.front())) return r;
      if (const int r = MoveNpcs(false)) return r;
    }
    // Shots fly on while the hero's death is shown; the rest waits for a living hero.
    StepShots();
    if (pHero->m_bDead) continue;
    if (k == 1) EraseOutsideAreas();
    if (const int r = EndOnResult(ApplyBlockItem(g_vPlayer.front()))) return r;
    if (const int r = ContactPass()) return EndOnResult(r);
    if (!pHero->m_bDead)
      if (const int r = EndOnResult(PickUpItems(g_vPlayer.front()))) return r;
    g_vPlayer.front().KeepFootCell();
  }
  return RESULT_GO;
}

// The hero's part of a sub-step: its flows, the end the stage asked for, the block under its feet,
// its moves; anything but RESULT_GO ends the frame.
int cStageScene::StepHero(cPlayer& hero) {
  FireTrigger(hero, 0);
  if (hero.Update(0)) {
    HeroLost();
    return RESULT_LOST;
  }
  if (const int r = EndOnResult(m_nStageEnd)) return r;
  if (m_bHpCheck && SweepHp()) return RESULT_LOST;
  if (const int r = EndOnResult(ApplyBlockEffect(hero))) return r;
  if (hero.m_bOnPlatform) RidePlatform(hero);
  if (MoveHero(hero) != RESULT_GO) {
    HeroLost();
    return RESULT_LOST;
  }
  return RESULT_GO;
}

// The hero's moves, screen limits and block collision of one sub-step; RESULT_LOST when it dies.
int cStageScene::MoveHero(cPlayer& hero) {
  const char* szDead = nullptr;
  hero.MoveX();
  LimitToScreenX(hero);
  if (CollideBlocksX(hero) == 2) {
    szDead = "Dead 1";
  } else {
    LimitToScreenX(hero);
    hero.ApplyGravity();
    if (hero.MoveY() == 7) szDead = "Dead 2";
    else if (LimitToScreenY(hero) == 2) szDead = "Dead 3";
    else if (CollideBlocksY(hero) == 2) szDead = "Dead 4";
    else if (LimitToScreenY(hero) == 2) szDead = "Dead 5";
    else if (IsCrushed(hero) && hero.m_nOverlapGrace == 0) {
      ECLogPrintf("Player[P1].LRUD = %d,%d,%d,%d", hero.m_bHitLeft, hero.m_bHitRight, hero.m_bHitTop,
                  hero.m_bHitBottom);
      hero.RestorePosition();
      szDead = "Dead SP";
    } else {
      szDead = CollideHeroWithBlockCharas(hero);
    }
  }
  if (szDead != nullptr) {
    ECLogPrintf("%s", szDead);
    return RESULT_LOST;
  }
  hero.DecayImpactX();
  hero.DecayImpactY();
  return RESULT_GO;
}

// One sub-step of the block characters (bBlockCharas) or of the others: moves and block
// collision; a defeated character dies, one that vanished or left the map is removed. Anything
// but RESULT_GO ends the frame.
int cStageScene::MoveNpcs(bool bBlockCharas) {
  if (bBlockCharas && !m_bGeneralSteps && BlockCharas().empty()) return RESULT_GO;
  cNpcLookahead ahead(NpcAddresses());
  for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) {
    cNpc& npc = *it;
    ahead.Step();
    if (auto itNext = std::next(it); itNext != g_lstNpc.end()) itNext->PrefetchStepLines();
    if (npc.m_bDead || !npc.m_bAppeared || !npc.m_nJumpRise || (npc.m_Def.m_bBlockChara != 0) != bBlockCharas) {
      ++it;
      continue;
    }
    FireTrigger(npc, 0);
    if (npc.Update(0)) {
      if (npc.m_bVanish && !bBlockCharas) it = EraseNpc(g_lstNpc, it);
      else if (const int r = DefeatNpc(it)) return r;
      continue;
    }
    if (m_bHpCheck && SweepHp()) return RESULT_LOST;
    if (!bBlockCharas && npc.m_bOnPlatform) RidePlatform(npc);
    bool bDefeated = false;
    bool bRemove = npc.MoveX() == 4;
    bDefeated = CollideBlocksX(npc) == 2;
    npc.ApplyGravity();
    const int r = npc.MoveY();
    bDefeated = bDefeated || r == 7;
    bRemove = bRemove || r == 8;
    bDefeated = CollideBlocksY(npc) == 2 || bDefeated;
    if (!bBlockCharas) {
      bDefeated = CollideBlockCharas(npc) == 2 || bDefeated;
      RecheckBlocksX(npc);
      CheckFloorAndCeiling(npc);
      bDefeated = bDefeated || IsCrushed(npc);
    }
    if (bDefeated) {
      // One defeat, one sound: the death display does not play it again.
      StageSE(SE_DEFEAT);
      if (const int r = DefeatNpc(it, true)) return r;
      continue;
    }
    if (bRemove) {
      it = EraseNpc(g_lstNpc, it);
      continue;
    }
    npc.DecayImpactX();
    npc.DecayImpactY();
    ++it;
  }
  return RESULT_GO;
}

// The hero against the block characters, then the block re-tests their pushes call for; the
// death line when it is lost, else null.
const char* cStageScene::CollideHeroWithBlockCharas(cPlayer& hero) {
  const bool bMayDie = hero.m_nOverlapGrace == 0;
  if (CollideBlockCharas(hero) == 2 && !hero.m_bDead && bMayDie) return "Dead 6";
  if ((hero.m_bHitLeft || hero.m_bHitRight) && RecheckBlocksX(hero) == 2 && !hero.m_bDead && bMayDie) return "Dead 7";
  if ((hero.m_bHitTop || hero.m_bHitBottom) && CheckFloorAndCeiling(hero) == 2 && !hero.m_bDead && bMayDie)
    return "Dead 8";
  if (IsCrushed(hero) && bMayDie) {
    ECLogPrintf("Player[P1].LRUD = %d,%d,%d,%d", hero.m_bHitLeft, hero.m_bHitRight, hero.m_bHitTop, hero.m_bHitBottom);
    hero.RestorePosition();
    return "Dead 9";
  }
  return nullptr;
}

bool cStageScene::IsCrushed(const cChara& chara) {
  return (chara.m_bHitLeft && chara.m_bHitRight) || (chara.m_bHitTop && chara.m_bHitBottom);
}

int cStageScene::EndOnResult(int nResult) {
  if (nResult == RESULT_CLEAR) StageCleared();
  else if (nResult == RESULT_LOST) HeroLost();
  else return RESULT_GO;
  return nResult;
}

void cStageScene::HeroLost() {
  StageSE(SE_MISS);
  if (cChara* pHero = FirstPlayer(); pHero != nullptr && pHero->Die() == 1) StageCleared();
}

void cStageScene::StageCleared() {
  ClearStage();
  m_nState = STATE_CLEAR;
}

// Fires a trigger of a character: its flows of that trigger that pass their checks start. The
// triggers but the always-trigger 0 are also noted (character id, trigger); standing characters
// fire their landing triggers every sub-step, so only the newest part of that note is kept.
void cStageScene::FireTrigger(cChara& chara, int nTrigger) {
  if (nTrigger != 0) {
    if (m_vecFiredTrigger.size() >= FIRED_TRIGGER_KEEP * 2)
      m_vecFiredTrigger.erase(m_vecFiredTrigger.begin(), m_vecFiredTrigger.end() - FIRED_TRIGGER_KEEP);
    m_vecFiredTrigger.emplace_back(chara.m_nId, nTrigger);
  }
  chara.FireTrigger(nTrigger);
}

// The lost hero's decision waits for a frame of the game thread's own: a modal wait's frame holds
// the game mid-frame, and the decision sets the stage up anew.
void cStageScene::DrawPlayer(int bPaused) {
  if (g_vPlayer.empty()) return;
  cPlayer& hero = g_vPlayer.front();
  hero.UpdateScreenRect();
  if (!hero.m_bDead) {
    hero.Draw(&g_BackBuffer, bPaused);
    hero.DrawHpGauge(&g_BackBuffer);
    hero.DrawSpGauge(&g_BackBuffer);
    return;
  }
  if (!hero.DrawDead(&g_BackBuffer, bPaused) || m_bHeldDraw) return;
  cSaveData& save = g_SaveData;
  if (g_SceneManager.m_nPlayMode == 4) {
    save.RestoreStartState(1);
    SetStage(1, 1);
    m_nState = StateAfterSetup();
    return;
  }
  if (!UseLife(save)) {
    m_nState = STATE_GAMEOVER;
    return;
  }
  if (g_EdStage.m_bCarryIn) save.ClearCarryOnMiss();
  save.RestoreStartState(0);
  if (g_SceneManager.m_nSaveKind == 0 && g_SystemData.m_bStoryMissPrompt) {
    m_nStep = 0;
    m_nState = STATE_CONTINUE;
    return;
  }
  SetStage(1, 0);
  m_nState = StateAfterSetup();
}
