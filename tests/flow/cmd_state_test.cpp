// The state and presentation commands on a bare stage scene: states, vanishing of families and
// factions, getting items, backgrounds, show positions, sounds and music, code and arranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "data/database.h"
#include "data/save_data.h"
#include "demo/records.h"
#include "flow/cmd_state.h"
#include "program/sound_sink.h"
#include "stage/block_stage.h"
#include "stage/shot.h"
#include "test_support.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

// Builds a command record that carries exactly the parameters given, and no more. The
// guarded-access test relies on that to ask for a parameter past the end. Family 1 is what the
// item-command cases pass.
cEdCmd Cmd(int nKind, std::vector<int32_t> vecParam, int nFamily = 0) {
  cEdCmd cmd;
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_nFamily = static_cast<int8_t>(nFamily);
  cmd.m_vecParam = std::move(vecParam);
  return cmd;
}

// Adds a computer character with 10 HP to the global list and to its faction's list on the current
// stage scene. g_lpStageScene must already point at the fixture's stage.
cNpc& AddNpc(int nFaction, double dX, double dY = 300) {
  cNpc& c = g_lstNpc.emplace_back();
  PlaceChara(c, dX, dY, 1, nFaction, 0);
  c.m_Def.m_nMaxHp = 10;
  c.m_nHp = 10;
  g_lpStageScene->m_vecCharaByFaction[static_cast<size_t>(nFaction)].push_back(&c);
  return c;
}

// Places a 16 x 16 shot. When there is an owner, the shot goes into the owner's object references
// with kind 4. It is also added to its faction's shot list. ExecVanish has to clear all three of
// these places.
cShot& AddShot(cChara* pOwner, int nFaction, double dX, double dY = 300) {
  cShot& s = g_lpStageScene->m_lstShot.emplace_back();
  s.cGameObject::Init(0, 1, 0, nFaction, 0, nullptr, 0, 0, 0, 16, 16, 16, 16, 1, 1, 0);
  s.m_dX = dX;
  s.m_dY = dY;
  s.LimitX(-1);
  s.LimitY(-1);
  s.m_pOwner = pOwner;
  if (pOwner) pOwner->AddObjRef(&s, 4);
  g_lpStageScene->m_vecShotByFaction[static_cast<size_t>(nFaction)].push_back(&s);
  return s;
}

// Compares addresses. A removed shot is gone from the scene list, while a shot that is only marked
// stays in it.
bool HasShot(const cShot* p) {
  for (const cShot& s : g_lpStageScene->m_lstShot)
    if (&s == p) return true;
  return false;
}

// Each test gets a 40 x 20 block stage, empty shot lists for every faction, and one hero of
// faction 0 with 10 HP at (200, 300).
class CmdState : public ::testing::Test {
 protected:
  CmdState() {
    // The shot lists are sized up front because AddShot indexes them by faction.
    m_Stage.m_Scene.m_vecShotByFaction.assign(cStageScene::FACTIONS, {});
    cPlayer& hero = g_vPlayer.emplace_back();
    PlaceChara(hero, 200, 300, 0, 0, 0);
    hero.m_Def.m_nMaxHp = 10;
    hero.m_nHp = 10;
    m_Stage.m_Scene.m_vecCharaByFaction[0].push_back(&hero);
  }
  cPlayer& Hero() { return g_vPlayer.front(); }

  BlockStage m_Stage{40, 20};
};

// ステータスの操作2 on the acting character, a target and the hero.
TEST_F(CmdState, StatusOperation2SetsStatesOfItsTarget) {
  // Whose 0 acts on the character itself, 1 on the holder of target slot 0, and 2 on a slot left
  // empty here.
  struct CASE {
    const char* szCase;
    int nWhose, nWhich, nValue;
    bool bHeroTarget;  // target slot 1 is the hero, else a computer character
    std::function<bool(cNpc& self, cChara& target)> fnCheck;
  };
  // Size values act as a scale on the 32-pixel body. 2 gives 64. Both 999 and INT32_MAX stop at
  // scale 10, giving 320. 0 and negative values keep scale 1.
  const CASE aCase[] = {
      {"transparent", 0, 1, 1, false, [](cNpc& s, cChara&) { return s.m_Def.m_bTransparent == 1; }},
      {"direction fixed off", 0, 2, 0, false, [](cNpc& s, cChara&) { return s.m_Def.m_bFixedDir == 0; }},
      {"invincible on a target", 1, 4, 1, false,
       [](cNpc& s, cChara& t) { return t.m_Def.m_nInvincible == 1 && s.m_Def.m_nInvincible == 0; }},
      {"flying: not for a computer character", 0, 3, 1, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_nFlyMode == 0 && s.m_bFlying == 0; }},
      {"flying hero", 1, 3, 1, true, [](cNpc&, cChara& t) { return t.m_Def.m_nFlyMode == 1 && t.m_bFlying == 1; }},
      {"bigger", 0, 5, 2, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_nScale == 2 && s.m_nWidth == 64 && s.m_Area.nCellHeight == 64; }},
      {"bigger beyond the list stops at x100", 0, 5, 999, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_nScale == 10 && s.m_nWidth == 320; }},
      {"no multiplier past 32 bits: x100", 0, 5, INT32_MAX, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_nScale == 10 && s.m_nWidth == 320 && s.m_Area.nCellHeight == 320; }},
      {"a size of 0 keeps x1", 0, 5, 0, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_nScale == 1 && s.m_nWidth == 32 && s.m_Area.nCellWidth == 32; }},
      {"a negative size keeps x1", 0, 5, -3, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_nScale == 1 && s.m_nWidth == 32 && s.m_nHeight > 0; }},
      {"scroll sync in both copies", 0, 6, 1, false,
       [](cNpc& s, cChara&) { return s.m_Def.m_bScrollSync == 1 && s.m_bAutoScroll == 1; }},
      {"vanish self: no death check", 0, 0, 0, false,
       [](cNpc& s, cChara&) { return s.m_bVanish == 1 && g_lpStageScene->m_bHpCheck == 0; }},
      {"vanish a target: death check", 1, 0, 0, false,
       [](cNpc& s, cChara& t) { return t.m_bVanish == 1 && s.m_bVanish == 0 && g_lpStageScene->m_bHpCheck == 1; }},
      {"vanish the hero: its HP", 1, 0, 0, true, [](cNpc&, cChara& t) { return t.m_nHp == 0 && t.m_bVanish == 0; }},
      {"empty slot", 2, 1, 1, false, [](cNpc& s, cChara& t) { return !s.m_Def.m_bTransparent && !t.m_Def.m_bTransparent; }},
      {"unknown state", 0, 7, 1, false, [](cNpc& s, cChara&) { return s.m_Def.m_bTransparent == 0; }},
  };
  // Every case starts with fresh characters. Faction lists 1 and up are cleared, and faction 0
  // keeps the hero.
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szCase);
    g_lstNpc.clear();
    for (size_t f = 1; f < cStageScene::FACTIONS; ++f) m_Stage.m_Scene.m_vecCharaByFaction[f].clear();
    m_Stage.m_Scene.m_bHpCheck = 0;
    cNpc& self = AddNpc(1, 400);
    cNpc& other = AddNpc(2, 500);
    cChara& target = c.bHeroTarget ? static_cast<cChara&>(Hero()) : other;
    self.SetTarget(0, &target);
    cEdCmd cmd = Cmd(23, {c.nWhose, c.nWhich, c.nValue});
    // The executor returns 0 in every case, even for the empty slot and the unknown state, where
    // the checks show nothing changed.
    EXPECT_EQ(ExecStatusOperation2(self, cmd), 0);
    EXPECT_TRUE(c.fnCheck(self, target));
    // The hero lives across all cases, so its link to self, its fly mode and its HP are reset
    // before the next case.
    self.UnlinkAll();
    Hero().SetFlyMode(0, 0);
    Hero().m_nHp = 10;
  }
}

// Whose 5 acts on the system. Which 0 is the X axis and 1 the Y axis. The value goes both to the
// stage record's scroll kind and to the scene's auto-scroll. Which 2 leaves the X kind as it was.
TEST_F(CmdState, StatusOperation2OfTheSystemSwitchesAnAxisAutoScroll) {
  g_EdStage.m_nScrollX = 10;
  g_EdStage.m_nScrollY = 10;
  cNpc& self = AddNpc(1, 400);
  cEdCmd on = Cmd(23, {5, 0, 1}), offY = Cmd(23, {5, 1, 0}), other = Cmd(23, {5, 2, 1});
  ExecStatusOperation2(self, on);
  EXPECT_EQ(g_EdStage.m_nScrollKindX, 1);
  EXPECT_EQ(m_Stage.m_Scene.m_ScrollX.m_bAutoScroll, 1);
  // The Y kind is set by hand so the off switch has something to clear.
  g_EdStage.m_nScrollKindY = 1;
  ExecStatusOperation2(self, offY);
  EXPECT_EQ(g_EdStage.m_nScrollKindY, 0);
  EXPECT_EQ(m_Stage.m_Scene.m_ScrollY.m_bAutoScroll, 0);
  ExecStatusOperation2(self, other);
  EXPECT_EQ(g_EdStage.m_nScrollKindX, 1);
}

// A parent P that acts, its child C and grandchild G, each with a shot.
TEST_F(CmdState, VanishModesOverAFamily) {
  struct CASE {
    int nMode;
    bool bContact;
    bool bChildGone, bGrandGone, bOwnShotGone, bChildShotGone, bGrandShotGone;
  };
  // Mode 2 takes the descendants but no shots. Mode 3 takes only the actor's own shot. Mode 4
  // takes the descendants and every shot of the family. Mode 5 takes the descendants and their
  // shots but spares the actor's shot. The actor itself never vanishes.
  const CASE aCase[] = {
      {2, false, true, true, false, false, false},  {3, false, false, false, true, false, false},
      {4, false, true, true, true, true, true},     {5, false, true, true, false, true, true},
      {4, true, true, true, true, true, true},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "mode " << c.nMode << (c.bContact ? " in the contact pass" : ""));
    g_lstNpc.clear();
    for (size_t f = 1; f < cStageScene::FACTIONS; ++f) m_Stage.m_Scene.m_vecCharaByFaction[f].clear();
    m_Stage.m_Scene.m_lstShot.clear();
    for (auto& l : m_Stage.m_Scene.m_vecShotByFaction) l.clear();
    cNpc& p = AddNpc(1, 400);
    cNpc& ch = AddNpc(1, 440);
    cNpc& g = AddNpc(1, 480);
    ch.SetParent(&p);
    g.SetParent(&ch);
    // Each shot is owned by one family member, so the modes can be told apart by which shots go.
    cShot* aShot[3] = {&AddShot(&p, 1, 400), &AddShot(&ch, 1, 440), &AddShot(&g, 1, 480)};
    // Within the contact pass, removal is only marked, so the same mode 4 case is run both ways.
    m_Stage.m_Scene.m_bContactRunning = c.bContact ? 1 : 0;
    cEdCmd cmd = Cmd(24, {c.nMode, 0, 0});
    ExecVanish(p, cmd);
    EXPECT_EQ(p.m_bVanish, 0);
    EXPECT_EQ(ch.m_bVanish == 1, c.bChildGone);
    EXPECT_EQ(g.m_bVanish == 1, c.bGrandGone);
    const bool abGone[3] = {c.bOwnShotGone, c.bChildShotGone, c.bGrandShotGone};
    for (int i = 0; i < 3; ++i) {
      if (c.bContact) {
        // Only marked: the contact pass removes them at its end.
        EXPECT_TRUE(HasShot(aShot[i])) << i;
        EXPECT_EQ(aShot[i]->m_bVanish == 1, abGone[i]) << i;
      } else {
        EXPECT_EQ(!HasShot(aShot[i]), abGone[i]) << i;
      }
    }
    // When shots are removed outside the contact pass, the actor's object references are emptied.
    // The faction-1 shot list shrinks by one per removed shot: 3 - 1 = 2 remain in mode 3, and 3 -
    // 1 - 2 = 0 in mode 4.
    if (!c.bContact && c.bOwnShotGone) {
      EXPECT_TRUE(p.m_vecObjRef.empty());
      EXPECT_TRUE(m_Stage.m_Scene.m_vecShotByFaction[1].size() == static_cast<size_t>(3 - (c.bOwnShotGone ? 1 : 0) -
                                                                                      (c.bChildShotGone ? 2 : 0)));
    }
    m_Stage.m_Scene.m_bContactRunning = 0;
    // Links between the family members are undone before the list is cleared for the next case.
    for (cNpc& n : g_lstNpc) n.UnlinkAll();
  }
}

// Modes 0 and 1 take a faction's characters or shots, on screen only or everywhere.
TEST_F(CmdState, VanishAFactionOnScreenOrEverywhere) {
  // Range 0 affects only what is on screen, and range 1 affects everything. The character and shot
  // at x 1000 lie off screen, so they vanish only with range 1.
  for (int nRange : {0, 1}) {
    SCOPED_TRACE(nRange);
    g_lstNpc.clear();
    for (size_t f = 1; f < cStageScene::FACTIONS; ++f) m_Stage.m_Scene.m_vecCharaByFaction[f].clear();
    m_Stage.m_Scene.m_lstShot.clear();
    for (auto& l : m_Stage.m_Scene.m_vecShotByFaction) l.clear();
    cNpc& self = AddNpc(1, 100);
    cNpc& near = AddNpc(2, 300);
    cNpc& far = AddNpc(2, 1000);
    cNpc& friendly = AddNpc(3, 300);
    cShot& shotNear = AddShot(nullptr, 2, 300);
    cShot& shotFar = AddShot(nullptr, 2, 1000);
    // Faction 9 holds nobody here, so the outside command must leave every placed character alone.
    cEdCmd charas = Cmd(24, {0, 2, nRange}), shots = Cmd(24, {1, 2, nRange}), outside = Cmd(24, {0, 9, 1});
    ExecVanish(self, outside);
    EXPECT_EQ(near.m_bVanish, 0);
    ExecVanish(self, charas);
    ExecVanish(self, shots);
    EXPECT_EQ(near.m_bVanish, 1);
    EXPECT_EQ(far.m_bVanish, nRange);
    EXPECT_EQ(friendly.m_bVanish, 0);
    EXPECT_EQ(self.m_bVanish, 0);
    EXPECT_FALSE(HasShot(&shotNear));
    EXPECT_EQ(HasShot(&shotFar), nRange == 0);
    // Vanishing characters of a faction asks for the death check.
    EXPECT_EQ(m_Stage.m_Scene.m_bHpCheck, 1);
  }
}

// 背景の変更: numbers outside 1..count do nothing, and toggling twice restores.
TEST_F(CmdState, ChangeBackgroundShowsHidesAndToggles) {
  g_EdStage.m_vecBackground.assign(2, cEdBackground());
  cNpc& self = AddNpc(1, 100);
  struct STEP {
    int nNo, nMode;
    int bFirst, bSecond;
  };
  // The first step shows both backgrounds begin shown. Mode 0 shows, 1 hides, 2 toggles and 3
  // changes nothing. Numbers 0 and 3 fall outside the two backgrounds and do nothing.
  const STEP aStep[] = {{0, 1, 1, 1}, {3, 1, 1, 1}, {2, 1, 1, 0}, {2, 2, 1, 1}, {2, 2, 1, 0},
                        {1, 2, 0, 0}, {1, 3, 0, 0}, {1, 0, 1, 0}, {2, 0, 1, 1}};
  for (const STEP& s : aStep) {
    cEdCmd cmd = Cmd(34, {s.nNo, s.nMode});
    ExecChangeBackground(self, cmd);
    EXPECT_EQ(g_EdStage.m_vecBackground[0].m_bShow, s.bFirst) << s.nNo << " " << s.nMode;
    EXPECT_EQ(g_EdStage.m_vecBackground[1].m_bShow, s.bSecond) << s.nNo << " " << s.nMode;
  }
}

TEST_F(CmdState, ShowPositionsByMode) {
  m_Stage.m_Scene.m_ScrollX.m_dPos = 100;
  m_Stage.m_Scene.m_ScrollY.m_dPos = 50;
  cNpc& self = AddNpc(1, 400, 300);
  self.UpdateScreenRect();  // cell (300, 250) on screen
  Hero().UpdateScreenRect();  // cell (100, 250)
  struct CASE {
    int nMode, nBX, nBY, nDX, nDY, x, y;
  } aCase[] = {
      {0, 0, 0, 0, 0, 390, 268},   {0, 9, 9, 5, -5, 395, 263},  {1, 0, 0, 0, 0, 386, 294},
      {2, 0, 0, 1, 1, 187, 295},   {3, 2, 1, 3, 4, 167, 86},    {4, 2, 1, 3, 4, 387, 356},
      {7, 0, 0, 0, 0, 390, 268},
  };
  // In mode 0 the block offsets are ignored and the dot offsets add directly: (390, 268) becomes
  // (395, 263). Mode 7 gives the same result as mode 0.
  for (const CASE& c : aCase) {
    int x = 0, y = 0;
    CalcShowPos(x, y, 60, 45, self, c.nMode, c.nBX, c.nBY, c.nDX, c.nDY);
    EXPECT_EQ(x, c.x) << c.nMode;
    EXPECT_EQ(y, c.y) << c.nMode;
  }
  int x = 0, y = 0;
  // Mode 3 with extreme block values saturates at the int32 limits instead of wrapping around.
  CalcShowPos(x, y, 60, 45, self, 3, INT32_MAX, INT32_MIN, 0, 0);
  EXPECT_EQ(x, INT32_MAX);
  EXPECT_EQ(y, INT32_MIN);
}

// An item that gets itself runs 16 deep and no deeper.
TEST_F(CmdState, GetItemRunsTheItemOnTheHeroAndLimitsItsNesting) {
  // The common variables are sized so that C1 exists.
  g_SaveData.m_vecCommonVar.assign(1001, 0);
  cEdItem item;
  // Kind 10 as an item command is get-item (10 + 15 = 25) and names palette item 1, which is this
  // item itself. Each level also adds 1 to C1, so C1 counts how many levels actually ran.
  item.m_vecCmd = {Cmd(10, {1, 0}, 1), Cmd(22, {}, 1)};
  item.m_vecCmd[1].m_strText = "C1 = C1 + 1";
  g_EdStage.m_vecPalItem = {item};
  cNpc& self = AddNpc(1, 100);
  cEdCmd get = Cmd(25, {1, 0}), otherPalette = Cmd(25, {2, 0});
  // There is no palette item 2, so nothing runs and C1 stays 0.
  ExecGetItem(self, otherPalette);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], 0);
  ExecGetItem(self, get);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], GET_ITEM_DEPTH_MAX);
  // Hitting the nesting limit does not end the stage.
  EXPECT_EQ(m_Stage.m_Scene.m_nStageEnd, 0);
}

TEST_F(CmdState, SoundMusicCodeAndArrange) {
  cSoundSink sink;
  cNpc& self = AddNpc(1, 100);
  cNpc& away = AddNpc(1, 2000);
  cEdCmd se = Cmd(35, {3}), none = Cmd(35, {0}), bgm = Cmd(36, {2, 1}), stop = Cmd(36, {0, 0});
  cEdCmd system = Cmd(35, {-5});  // the parameter goes as it stands: -5 is system sound 11
  // The second play is ignored because the far character is off screen. It is heard only after the
  // on-screen flag is cleared.
  ExecPlaySound(self, se);
  ExecPlaySound(away, se);  // on screen only
  se.m_bSoundOnScreen = 0;
  ExecPlaySound(away, se);
  ExecPlaySound(self, none);
  ExecPlaySound(self, system);
  ExecPlayBgm(self, bgm);
  // Parameter 1 of the music command sets the loop flag in the save data; the stop command clears
  // it.
  EXPECT_EQ(g_SaveData.m_bStageBgmLoop, 1);
  ExecPlayBgm(self, stop);
  EXPECT_EQ(g_SaveData.m_bStageBgmLoop, 0);
  // Sound 3 is heard twice as 16 + 3, sound 0 plays nothing, and the system sound comes last.
  EXPECT_EQ(sink.Sounds(), (std::vector<int>{16 + 3, 16 + 3, 11}));
  EXPECT_EQ(sink.Music().size(), 2u);

  self.m_vecVar[1] = 4;
  cEdCmd code = Cmd(37, {});
  code.m_strText = "my.v1 = my.v1 * 3";
  // The code text runs in the acting character's scope: 4 * 3 = 12.
  ExecRunCode(self, code);
  EXPECT_EQ(self.m_vecVar[1], 12);

  // A flow's arrange goes to the running flow; an item's to the hero; none without a flow.
  cEdCmd arr = Cmd(38, {11, 2, 1, 0, 5}), itemArr = Cmd(23, {9, 1, 0, 1, 3}, 1);
  // There is no running flow yet, so this first arrange is dropped.
  ExecArrange(self, arr);
  cFlowRun run;
  m_Stage.m_Scene.m_pCurFlowRun = &run;
  ExecArrange(self, arr);
  // Kind 23 with family 1 is the item form of arrange (23 + 15 = 38), so it goes to the hero even
  // while a flow runs.
  ExecArrange(self, itemArr);
  m_Stage.m_Scene.m_pCurFlowRun = nullptr;
  ASSERT_EQ(run.m_lstArrange.size(), 1u);
  EXPECT_EQ(run.m_lstArrange.front().nKind, 11);
  EXPECT_EQ(run.m_lstArrange.front().nVar, 5);
  ASSERT_EQ(Hero().m_lstArrange.size(), 1u);
  EXPECT_EQ(Hero().m_lstArrange.front().nScope, 1);
}

// A parameter the command does not carry goes through the guarded access: the report line, the
// game told to close, and parameter 0 standing in (0 for a command that carries none).
TEST_F(CmdState, AParameterPastTheListIsReportedAndClosesTheGame) {
  qmtest::TempDir dir;
  qmtest::TakeCloseRequests();
  cNpc& self = AddNpc(1, 100);
  self.m_Def.m_bTransparent = 5;
  cEdCmd op2 = Cmd(23, {0, 1});  // whose 0, which 1 ("透明"): the value is missing
  ExecStatusOperation2(self, op2);
  // The missing value is read from parameter 0, which is whose = 0. That clears transparency from
  // 5 to 0.
  EXPECT_EQ(self.m_Def.m_bTransparent, 0);
  cEdCmd background = Cmd(34, {});
  ExecChangeBackground(self, background);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 2);
  // Each line names the index asked for, then the list size and the element size. Index 2 of two
  // 4-byte parameters is reported, then index 0 of the empty list.
  EXPECT_EQ(qmtest::ReportText(), "err V[2] ( 2 , 4 )\r\nerr V[0] ( 0 , 4 )\r\n");
}

TEST_F(CmdState, GraphicAnimeSetAndAnimeRuns) {
  cNpc& self = AddNpc(1, 100);
  cEdCmd gfx = Cmd(26, {2, 7, 3});
  // The parameters are graphic kind, number and offset. The number is also copied into the
  // character's current graphic.
  ExecChangeGraphic(self, gfx);
  EXPECT_EQ(self.m_Def.m_nGraphicKind, 2);
  EXPECT_EQ(self.m_Def.m_nGraphicNo, 7);
  EXPECT_EQ(self.m_nGraphic, 7);
  EXPECT_EQ(self.m_Def.m_nGraphicOffset, 3);
  const std::vector<ANIMPATTERN> vecSaved = g_vAnimePattern;
  // Pattern index 1 has two frames, so the frame count shows which pattern was taken.
  g_vAnimePattern = {ANIMPATTERN{{0, 5, 0}}, ANIMPATTERN{{4, 5, 0}, {5, 5, 0}}};
  cFlowRun run;
  run.m_nId = 5;
  cEdCmd anim = Cmd(28, {1});
  ExecRunAnime(self, anim);
  m_Stage.m_Scene.m_pCurFlowRun = &run;
  // A run started under a flow records the flow's id. The run started without a flow records -1.
  ExecRunAnime(self, anim);
  m_Stage.m_Scene.m_pCurFlowRun = nullptr;
  ASSERT_EQ(self.m_lstAnimeRun.size(), 2u);
  EXPECT_EQ(self.m_lstAnimeRun.front().m_nFlowId, 5);
  EXPECT_EQ(self.m_lstAnimeRun.back().m_nFlowId, -1);
  // The run started under the flow sits at the front though it began second. Parameter 1 picks the
  // second pattern, so the index is used as given.
  EXPECT_EQ(self.m_lstAnimeRun.front().m_Anime.m_vecPattern.at(0).size(), 2u);
  g_vAnimePattern = vecSaved;
}

}  // namespace

namespace {

// The demo's coins count themselves in C1 and the goal scores ten points a coin.
TEST_F(CmdState, DemoCoinsCountAndTheGoalScoresThem) {
  g_SaveData.m_vecCommonVar.assign(1001, 0);
  g_SaveData.m_nScore = 5;
  // Score 5 plus two coins at 10 each gives 25.
  cEdItem coin = demo::Coin(), goal = demo::Goal();
  Hero().RunItemCmds(coin.m_vecCmd);
  Hero().RunItemCmds(coin.m_vecCmd);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], 2);
  Hero().RunItemCmds(goal.m_vecCmd);
  EXPECT_EQ(g_SaveData.m_nScore, 25);
}

}  // namespace

namespace {

// Item commands reach the same workers with the hero: kind k runs character command k + 15.
TEST_F(CmdState, ItemCommandsRunTheWorkersOnTheHero) {
  g_EdStage.m_vecBackground.assign(1, cEdBackground());
  g_SaveData.m_vecCommonVar.assign(1001, 0);
  cEdCmd code = Cmd(22, {}, 1);
  code.m_strText = "C2 = 7";
  // Each item kind runs character kind k + 15. 8 is status operation 2, which makes the hero
  // transparent. 19 is the background change, which hides background 1. 22 runs the code that sets
  // C2. 18 sets the screen tone.
  std::vector<cEdCmd> vecCmd = {Cmd(8, {0, 1, 1}, 1), Cmd(19, {1, 1}, 1), code, Cmd(18, {255, 0, 0, 50, 0, 10, 0, 0}, 1),
                                Cmd(14, {0, 0, 0, 0, 0, 0, 100, 0}, 1), Cmd(24, {0}, 1)};
  // The item run returns 0 after all six commands, and their effects are checked below.
  EXPECT_EQ(Hero().RunItemCmds(vecCmd), 0);
  EXPECT_EQ(Hero().m_Def.m_bTransparent, 1);
  EXPECT_EQ(g_EdStage.m_vecBackground[0].m_bShow, 0);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[2], 7);
  EXPECT_EQ(m_Stage.m_Scene.m_ScreenColor.m_bToneSet, 1);
  EXPECT_EQ(m_Stage.m_Scene.m_ScreenColor.m_byRed, 255);
}

}  // namespace
