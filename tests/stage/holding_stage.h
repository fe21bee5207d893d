// Stages where a character holds the game a little into play: a game wait, or a message window
// that waits.
#pragma once
#include <initializer_list>
#include <string>

#include "data/stage.h"
#include "demo/records.h"
#include "stage/harness/stage_builder.h"

namespace qmstage {

// A game wait of nTenths tenths of a second.
inline cEdCmd GameWaitCmd(int nTenths) {
  cEdCmd cmd = demo::TimedCmd(18, 0);
  cmd.m_vecParam = {nTenths};
  return cmd;
}

// A message command: display mode, time in tenths, the game waits.
inline cEdCmd MessageCmd(int nMode, int nTenths, int bGameWaits) {
  cEdCmd cmd = demo::TimedCmd(19, 0);
  cmd.m_vecParam.assign(18, 0);
  cmd.m_vecParam[6] = nMode;
  cmd.m_vecParam[7] = nTenths;
  cmd.m_vecParam[8] = bGameWaits;
  cmd.m_vecParam[14] = 1;
  cmd.m_strText = "Hello";
  return cmd;
}

// "ピクチャーの表示" of the project's first picture, fixed on the screen: display mode, time in
// tenths, the game waits.
inline cEdCmd ShowPictureCmd(int nMode, int nTenths, int bGameWaits) {
  cEdCmd cmd = demo::TimedCmd(32, 0);
  cmd.m_vecParam.assign(15, 0);
  cmd.m_vecParam[0] = 1;
  cmd.m_vecParam[7] = 100;
  cmd.m_vecParam[8] = nMode;
  cmd.m_vecParam[9] = nTenths;
  cmd.m_vecParam[10] = bGameWaits;
  cmd.m_vecParam[11] = 1;
  return cmd;
}

// A floor 20 blocks wide with the hero at its left and no intro, where a character standing at
// column nX waits nLeadTenths tenths of a second, runs the holding commands, and waits long after.
inline StageBuilder HoldingStage(std::initializer_list<cEdCmd> holds, int nLeadTenths, int nX) {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  cEdChara npc = StageBuilder::PlainNpc(2);
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecCmd = {demo::TimedCmd(1, nLeadTenths)};
  f.m_vecCmd.insert(f.m_vecCmd.end(), holds);
  f.m_vecCmd.push_back(demo::TimedCmd(1, 1000));
  npc.m_vecFlow = {f};
  b.Npc(npc, nX, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

inline StageBuilder HoldingStage(const cEdCmd& hold, int nLeadTenths, int nX) {
  return HoldingStage({hold}, nLeadTenths, nX);
}

}  // namespace qmstage
