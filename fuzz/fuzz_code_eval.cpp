// Evaluates a code text on a small fixed world. Byte 0: bit 0 the legacy reduction, bits 1..4
// which target slots of the running hero hold the other character; the rest is the text.
// Checks that every variable and status stays in its range and that the same text from the same
// state and seed leaves the same state. The same text is also expanded as a message text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "flow/code_eval.h"
#include "flow/msg_window.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// These are function-local statics, so the scene and the other character last across inputs;
// SetWorld resets their fields in place instead of making new objects.
cStageScene& Scene() {
  static cStageScene s_scene;
  return s_scene;
}

cChara& Other() {
  static cChara s_other;
  return s_other;
}

// Counts message boxes raised during an evaluation. The responder installed on the first input
// increments it, and RunOnce zeroes it before each run so it can be part of the compared state.
int g_nBoxes = 0;

// Rebuilds the same world before each evaluation so that two runs start alike. Common variables
// 0..9 get i*7-20 (i=0 gives -20, i=9 gives 43), stage variable 3 is -5, and the hero starts at 50
// of 80 HP with variable 1 at 12.
void SetWorld(uint8_t byMode) {
  HostResetThreadQueue();
  g_SaveData = cSaveData();
  g_SaveData.m_vecCommonVar.assign(1001, 0);
  for (int i = 0; i < 10; ++i) g_SaveData.m_vecCommonVar[static_cast<size_t>(i)] = i * 7 - 20;
  g_SaveData.m_nLife = 3;
  g_SaveData.m_nScore = 1234;
  g_EdStage = cEdStage();
  g_EdStage.SetHitLevel(2);
  g_EdStage.m_nScrollKindX = 1;
  g_SystemData.m_bCompat752 = byMode & 1;
  cStageScene& scene = Scene();
  scene.m_vecStageVar.assign(cStageScene::STAGE_VARS, 0);
  scene.m_vecStageVar[3] = -5;
  scene.m_nTime = 100;
  scene.m_bHpCheck = 0;
  scene.m_ScrollX = cScroll();
  scene.m_ScrollY = cScroll();
  g_lpStageScene = &scene;

  Other().UnlinkAll();
  // This is done before g_vPlayer.assign destroys the old hero.
  if (!g_vPlayer.empty()) g_vPlayer[0].UnlinkAll();
  g_vPlayer.assign(1, cPlayer());
  cChara& hero = g_vPlayer[0];
  hero.m_nControl = 0;
  hero.m_Def.m_nMaxHp = 80;
  hero.m_nHp = 50;
  hero.m_Def.m_nMaxSp = 20;
  hero.m_nSp = 10;
  hero.m_vecVar.assign(cChara::VAR_COUNT, 0);
  hero.m_vecVar[1] = 12;
  cChara& other = Other();
  other.m_Def = cEdChara();
  other.m_nControl = 1;
  other.m_Def.m_nMaxHp = 30;
  other.m_nHp = 30;
  other.m_nSp = 0;
  other.m_vecVar.assign(cChara::VAR_COUNT, 0);
  // Bit k+1 of the mode byte fills target slot k. For byMode 0x05, slot 0 stays null because bit 1
  // is clear, and slot 1 gets the other character because bit 2 is set.
  for (int k = 0; k < cChara::TARGET_SLOTS; ++k) hero.SetTarget(k, (byMode >> (k + 1)) & 1 ? &other : nullptr);
}

// Traps, so the fuzzer keeps the input as a crash, when n lies outside nLow..nHigh; both bounds
// are inclusive.
void In(int32_t n, int32_t nLow, int32_t nHigh) {
  if (n < nLow || n > nHigh) __builtin_trap();
}

// Requires a character's live values, its definition and every variable to lie within the ranges
// this harness demands after an evaluation.
void CheckChara(const cChara& c) {
  const cEdChara& d = c.m_Def;
  In(c.m_nHp, 0, 999999);
  In(c.m_nSp, 0, 999999);
  In(d.m_nMaxHp, 1, 999999);
  In(d.m_nMaxSp, 0, 999999);
  In(d.m_nCharaId, 0, 99);
  In(d.m_nZ, 0, 7);
  In(d.m_nMark, 0, 119);
  In(d.m_nSight, 0, 40);
  In(c.m_nSight, 0, 640);
  In(d.m_nPower, -999999, 999999);
  In(d.m_nImpact, -20, 20);
  In(d.m_nDefence, 0, 999999);
  In(d.m_nImpactResist, 0, 20);
  In(d.m_nStop, 0, 200);
  In(d.m_nScore, -999999, 999999);
  for (int32_t n : c.m_vecVar) In(n, -999999, 999999);
}

void CheckRanges() {
  for (int32_t n : g_SaveData.m_vecCommonVar) In(n, -999999, 999999);
  for (int32_t n : Scene().m_vecStageVar) In(n, -999999, 999999);
  In(Scene().m_nTime, 0, 999);
  In(g_EdStage.m_nScrollX, -480, 480);
  In(g_EdStage.m_nScrollY, -480, 480);
  In(g_SaveData.m_nScore, 0, 999999);
  In(g_SaveData.m_nLife, 0, 99);
  CheckChara(g_vPlayer[0]);
  CheckChara(Other());
}

// Everything an evaluation may change.
std::vector<int64_t> StateOf(int nRet) {
  // The auto-scroll speeds are doubles scaled by 1000, and the gauge changes are truncated, so the
  // vector compares exactly. A speed of 0.0015 becomes 1.
  std::vector<int64_t> v = {nRet, g_bCodeError, g_nBoxes, Scene().m_nTime, Scene().m_bHpCheck, g_EdStage.m_nScrollX,
                            g_EdStage.m_nScrollY, g_SaveData.m_nScore, g_SaveData.m_nLife,
                            static_cast<int64_t>(Scene().m_ScrollX.m_dAutoSpeed * 1000),
                            static_cast<int64_t>(Scene().m_ScrollY.m_dAutoSpeed * 1000)};
  v.insert(v.end(), g_SaveData.m_vecCommonVar.begin(), g_SaveData.m_vecCommonVar.end());
  v.insert(v.end(), Scene().m_vecStageVar.begin(), Scene().m_vecStageVar.end());
  // The hero comes first, then the other character, so entries line up between the two runs.
  for (const cChara* p : {static_cast<const cChara*>(&g_vPlayer[0]), static_cast<const cChara*>(&Other())}) {
    const cEdChara& d = p->m_Def;
    v.insert(v.end(), {p->m_nHp, p->m_nSp, p->m_nSight, d.m_nMaxHp, d.m_nMaxSp, d.m_nCharaId, d.m_nZ, d.m_nMark,
                       d.m_nSight, d.m_nPower, d.m_nImpact, d.m_nDefence, d.m_nImpactResist, d.m_nStop, d.m_nScore,
                       p->m_HpGauge.nFrames, static_cast<int64_t>(p->m_HpGauge.dChange), p->m_SpGauge.nFrames,
                       static_cast<int64_t>(p->m_SpGauge.dChange)});
    v.insert(v.end(), p->m_vecVar.begin(), p->m_vecVar.end());
  }
  return v;
}

// Each run reseeds the generator with the same value, so the two runs draw the same random
// numbers. A return value other than 0 or 1 traps before the ranges are checked.
std::vector<int64_t> RunOnce(uint8_t byMode, const std::string& strCode) {
  SetWorld(byMode);
  g_nBoxes = 0;
  SeedRand(12345);
  const int nRet = EvalCode(strCode, &g_vPlayer[0]);
  if (nRet != 0 && nRet != 1) __builtin_trap();
  CheckRanges();
  return StateOf(nRet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Byte 0 is the mode, so an empty input has nothing to run.
  if (size == 0) return 0;
  // Installed once per process: the responder answers every message box with IDOK and counts it in
  // g_nBoxes.
  static const bool s_bInit = [] {
    SetMessageBoxResponder([](const std::string&, const std::string&, UINT) {
      ++g_nBoxes;
      return IDOK;
    });
    return true;
  }();
  (void)s_bInit;
  // The code text is everything after the mode byte. Embedded zero bytes are kept because the
  // length is given.
  const std::string strCode(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Two runs from the same reset world and seed must leave identical state vectors.
  if (RunOnce(data[0], strCode) != RunOnce(data[0], strCode)) __builtin_trap();
  // Message expansion runs on a freshly reset world, and expanding the same text twice must give
  // the same result.
  SetWorld(data[0]);
  std::string strMsg = strCode, strAgain = strCode;
  ExpandMsgVars(strMsg);
  ExpandMsgVars(strAgain);
  if (strMsg != strAgain) __builtin_trap();
  HostResetThreadQueue();
  return 0;
}
