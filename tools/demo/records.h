// The demo's project records: System data, the ten databases, the world map, the common palette
// and the one stage, built with the system's own record classes.
#pragma once
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/cmd.h"
#include "data/cmd_kinds.h"
#include "data/database.h"
#include "data/edmove.h"
#include "data/edshot.h"
#include "data/palette.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "pictures.h"

namespace demo {

constexpr int SYSTEM_SOUNDS = SYS_SOUNDS;
constexpr const char* kStageFile = "data\\stg4\\c01-1.stg4_807";
constexpr const char* kStageEntry = "data\\stg4\\c01-1.stg4";
constexpr const char* kTitleMusic = "bgm\\Title.mid";
constexpr const char* kCoinSound = "wave\\Coin.wav";
constexpr int EFFECT_SPARK = 1;
constexpr int EFFECT_BURST = 2;
constexpr int PICTURE_STAGE1 = 1;
constexpr int SCREFFECT_SHAKE = 1;
constexpr int SCREFFECT_WAVE = 2;
constexpr int STAGE_WIDTH = 40;
constexpr int STAGE_HEIGHT = 15;

inline std::string SystemSoundFile(int n) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "wave\\System%02d.wav", n);
  return sz;
}

// The labels of the option screen's six items: palette, music, sound volume, ranking mode, name,
// back to the title.
inline const char* const kOptionTexts[6] = {"PALETTE", "MUSIC", "VOLUME", "RANKING", "NAME", "BACK"};

// Every title mode, the story and the challenge over the three stages (worlds), replays recorded,
// and rankings of score and clear time for the story and the challenge.
inline cSystemData DemoSystemData() {
  cSystemData sd;
  sd.SetDefault();
  sd.m_strTitle = "Quillmarsh Demo";
  sd.m_nStageCount = 3;
  sd.m_bAllStagesOpen = 0;  // the challenge opens its worlds one by one
  sd.m_bRecordReplay = 1;
  for (cCmd& mode : sd.m_vecTitleCmd) mode.m_bEnable = 1;
  sd.m_vecOptionCmd.resize(6);
  for (size_t i = 0; i < 6; ++i) {
    sd.m_vecOptionCmd[i].m_bEnable = 1;
    sd.m_vecOptionCmd[i].m_strText = kOptionTexts[i];
  }
  for (size_t c = 0; c < sd.m_vecRankSetting.size(); ++c) {
    cSysFlagRow& row = sd.m_vecRankSetting[c];
    row.m_bRanking = c <= 1 ? 1 : 0;  // story and challenge
    row.m_vecGenre.assign(SYS_RANK_GENRES, 0);
    row.m_vecGenre[0] = row.m_vecGenre[2] = static_cast<uint8_t>(row.m_bRanking);  // score, clear time
  }
  for (int i = 0; i < SYSTEM_SOUNDS; ++i) sd.m_vecSysSound[static_cast<size_t>(i)] = SystemSoundFile(i);
  sd.m_vecSysBgm[0] = 1;  // the title tune, row 1 of the music database
  sd.m_vecSysBgmLoop[0] = 1;
  // The title shows the rows of the mode picture (kModeNames, in the order of the menu's modes),
  // every mode enabled.
  // The status panel: score, HP with its bar, lives, each after its label.
  for (cSysStatusRow& row : sd.m_vecStatusRow) row.m_bShow = row.m_bIcon = 0;
  auto status = [&sd](size_t i, const char* szLabel, int nWidth) {
    cSysStatusRow& row = sd.m_vecStatusRow[i];
    row.m_bShow = 1;
    row.m_strLabel = szLabel;
    row.m_nWidth = nWidth;
  };
  status(0, "SCORE ", 6);
  status(2, "HP ", 0);
  status(4, "LIFE ", 2);
  // An extra life for every 100 points, shown on the clear tally.
  sd.m_bExtraLife = 1;
  sd.m_nExtraLifeStep = 100;
  return sd;
}

inline cEdAnime Anime(const std::string& strName, std::initializer_list<int> cells, int nTime) {
  cEdAnime a;
  a.SetDefault();
  a.m_strName = strName;
  a.m_vecFrame.clear();
  for (int c : cells) {
    cEdAnimeFrame f;
    f.m_nCell = c;
    f.m_nFrameTime = nTime;
    a.m_vecFrame.push_back(f);
  }
  return a;
}

// An effect row of nFrames square frames of nSize dots, a tenth of a second each.
inline cEdEffect EffectRow(const char* szName, const char* szFile, int nSize, int nFrames) {
  cEdEffect e;
  e.SetDefault();
  e.m_strName = szName;
  e.m_strFile = szFile;
  e.m_nWidth = e.m_nHeight = nSize;
  e.m_vecFrame.clear();
  for (int i = 0; i < nFrames; ++i) {
    cEdEffectPart f;
    f.m_nCell = i;
    f.m_nTime = 1;
    e.m_vecFrame.push_back(f);
  }
  return e;
}

template <class T>
void SetRow(std::vector<T>& vec, size_t n, T row) {
  if (vec.size() <= n) vec.resize(n + 1);
  vec[n] = std::move(row);
}

// A screen effect of a kind and its five parameters.
inline cEdScrEffect ScrEffectRow(const char* szName, int nKind, std::initializer_list<int32_t> params) {
  cEdScrEffect e;
  e.m_strName = szName;
  e.m_nKind = nKind;
  size_t i = 0;
  for (int32_t v : params) e.m_anParam[i++] = v;
  return e;
}

// Stage 1's rows: its "STAGE 1" card, the crusher's landing shake and the heart's wave.
inline void AddStage1Rows(cDatabase& db) {
  cEdPicture card;
  card.m_strName = "Stage1";
  card.m_strFile = kStage1Picture;
  SetRow(db.m_vecPicture, PICTURE_STAGE1, card);
  // "振動（横）": half a second, 6 dots either way, three swings.
  SetRow(db.m_vecScrEffect, SCREFFECT_SHAKE, ScrEffectRow("Shake", 2, {5, 6, 3, 0, 0}));
  // "波（横）": a second, the waves calming from 12 dots to none, two waves of 2-dot strips.
  SetRow(db.m_vecScrEffect, SCREFFECT_WAVE, ScrEffectRow("Wave", 6, {10, 12, 0, 2, 2}));
}

inline cDatabase DemoDatabase() {
  cDatabase db;  // every list holds its default rows
  cEdAnimeSet hero;
  hero.SetDefault();
  hero.m_strName = "Hero";
  hero.m_vecState[0] = Anime(hero.m_vecState[0].m_strName, {0}, 10);
  hero.m_vecState[1] = Anime(hero.m_vecState[1].m_strName, {1, 0, 3, 0}, 1);
  hero.m_vecState[2] = Anime(hero.m_vecState[2].m_strName, {1}, 10);
  hero.m_vecState[3] = Anime(hero.m_vecState[3].m_strName, {1, 3}, 1);
  db.m_vecAnimeSet.push_back(hero);

  // Set 2, the walkers': the slime squashes and stretches, faster while it moves.
  cEdAnimeSet slime;
  slime.SetDefault();
  slime.m_strName = "Slime";
  slime.m_vecState[0] = Anime(slime.m_vecState[0].m_strName, {0, 1}, 5);
  slime.m_vecState[1] = Anime(slime.m_vecState[1].m_strName, {0, 1}, 2);
  slime.m_vecState[2] = Anime(slime.m_vecState[2].m_strName, {0, 1}, 5);
  slime.m_vecState[3] = Anime(slime.m_vecState[3].m_strName, {0, 1}, 2);
  db.m_vecAnimeSet.push_back(slime);

  // Sword type 1: three frames in front of the owner, a tenth of a second each.
  cEdSwordType sword;
  sword.SetDefault();
  sword.m_strName = "Sword";
  sword.m_strFile1 = "bmp\\Sword1.bmp";
  sword.m_strFile2 = "bmp\\Sword2.bmp";
  sword.m_vecFrame.clear();
  for (int i = 0; i < 3; ++i) {
    cEdSwordFrame f;
    f.m_nPlace = 0;
    f.m_nSrcX = 24 * i;
    f.m_nWidth = 24;
    f.m_nHeight = 8;
    f.m_nOffsetY = i * 4 - 4;
    f.m_nTime = 1;
    sword.m_vecFrame.push_back(f);
  }
  db.m_vecSwordType.push_back(sword);

  // Effects: a small hit spark and a burst for defeated enemies, frames side by side.
  db.m_vecEffect.resize(1);
  db.m_vecEffect.push_back(EffectRow("Spark", kSparkPicture, 16, 3));
  db.m_vecEffect.push_back(EffectRow("Burst", kBurstPicture, 32, 4));

  cEdSound coin;
  coin.m_strName = "Coin";
  coin.m_strFile = kCoinSound;
  db.m_vecSound.resize(1);
  db.m_vecSound.push_back(coin);

  cEdBgm title;
  title.m_strName = "Title";
  title.m_strFile = kTitleMusic;
  db.m_vecBgm.resize(1);
  db.m_vecBgm.push_back(title);
  AddStage1Rows(db);
  return db;
}

// The world map's path and what stands on it, all in row MAP_PATH_Y. The map shows 20 columns with
// the walker in the tenth, so the map reaches 9 columns left of the start and 10 right of stage 3:
// every screen of it is land and water.
constexpr int MAP_WIDTH = 32;
constexpr int MAP_HEIGHT = 15;
constexpr int MAP_PATH_Y = 7;
constexpr int MAP_START_X = 9;
constexpr int MAP_STAGE1_X = 12;
constexpr int MAP_GATE_X = 14;
constexpr int MAP_STAGE2_X = 16;
constexpr int MAP_STAGE3_X = 20;
// Rows of bmp\WorldEvent.bmp: the stages' numbers 0..2, the closed and the open gate.
enum { ICON_GATE_CLOSED = 4, ICON_GATE_OPEN = 5 };

// A stage entry: its world flag is its number; it appears once world flag nFlag is set (0 always).
inline cWorldEventStage MapStageEntry(int nNumber, const char* szName, const char* szStage, int nFlag, int nAsk) {
  cWorldEventStage st;
  st.SetDefault();
  st.m_nKind = 0;
  st.m_nIcon = nNumber - 1;
  st.m_nStageNo = nNumber;
  st.m_bAsk = nAsk;
  st.m_bReplay = 1;
  st.m_nFlag = nFlag;
  st.m_strName = szName;
  st.m_strStage = szStage;
  return st;
}

inline cWorldEvent MapEvent(int x, const char* szName, std::vector<cWorldEventStage> vecStage) {
  cWorldEvent ev;
  ev.SetDefault();
  ev.m_nX = x;
  ev.m_nY = MAP_PATH_Y;
  ev.m_strName = szName;
  ev.m_vecStage = std::move(vecStage);
  return ev;
}

// One path from the start past the three stages. A gate between stages 1 and 2 blocks the way
// until stage 1 is cleared (world flag 1); stage 2 appears then, stage 3 once stage 2 is cleared.
// Stages 2 and 3 start as soon as the walker steps on them; clearing stage 3 returns to the title.
inline cWorldMapData DemoWorldMap() {
  cWorldMapData wm;
  wm.SetDefault();
  wm.m_strName = "Demo World";
  wm.SetSize(MAP_WIDTH, MAP_HEIGHT);
  auto set = [&](int x, int y, int chip) {
    wm.m_vecCell[(static_cast<size_t>(y) << wm.m_nPitch_Shift) + static_cast<size_t>(x)] = chip;
  };
  for (int y = 0; y < MAP_HEIGHT; ++y)
    for (int x = 0; x < MAP_WIDTH; ++x) {
      int chip = 5;                                                            // grass
      if (x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1) chip = 0;  // water around
      else if (x >= 2 && x <= 5 && y >= 2 && y <= 4) chip = 0;                 // a lake in the west
      else if (x >= 24 && x <= 27 && y >= 10 && y <= 12) chip = 0;             // and one in the east
      else if (y <= 3 && x >= 18) chip = 1;                                    // mountains
      else if (y >= 10 && x <= 12) chip = 2;                                   // forest
      else if ((x + y) % 11 == 0) chip = 9;                                    // flowers
      set(x, y, chip);
    }
  for (int x = MAP_START_X; x <= MAP_STAGE3_X; ++x) set(x, MAP_PATH_Y, 6);  // the path
  // A wall across the map through the gate, so there is no way round it.
  for (int y = 1; y < 14; ++y)
    if (y != MAP_PATH_Y) set(MAP_GATE_X, y, 4);
  wm.m_nStartX = MAP_START_X;
  wm.m_nStartY = MAP_PATH_Y;

  cWorldEventStage open;  // passable once stage 1 is cleared
  open.SetDefault();
  open.m_nKind = 5;
  open.m_nIcon = ICON_GATE_OPEN;
  open.m_nFlag = 1;
  cWorldEventStage closed;  // blocks the walk until then
  closed.SetDefault();
  closed.m_nKind = 2;
  closed.m_nIcon = ICON_GATE_CLOSED;
  cWorldEventStage stage3 = MapStageEntry(3, "Stage 3", "data\\stg4\\c03-1.stg4", 2, 0);
  stage3.m_nAfterClear = 2;  // the ending leads back to the title
  wm.m_vecEvent = {MapEvent(MAP_STAGE1_X, "Stage 1", {MapStageEntry(1, "Stage 1", kStageEntry, 0, 1)}),
                   MapEvent(MAP_GATE_X, "Gate", {open, closed}),
                   MapEvent(MAP_STAGE2_X, "Stage 2", {MapStageEntry(2, "Stage 2", "data\\stg4\\c02-1.stg4", 1, 0)}),
                   MapEvent(MAP_STAGE3_X, "Stage 3", {stage3})};
  return wm;
}

// Palette lists: entry 0 is the fixed default entry of every list.
inline cEdBlock Block(const std::string& strName, int nCell) {
  cEdBlock b;
  b.SetDefault();
  b.m_strName = strName;
  b.m_nCell = static_cast<int16_t>(nCell);
  return b;
}

inline cEdKeyCond KeyStep(int nSlot) {
  cEdKeyCond k;
  k.SetDefault();
  k.m_vecKey[static_cast<size_t>(nSlot)] = 1;  // pressed
  k.m_bAnyDuration = 1;
  return k;
}

// A flow that runs while a direction is held: a short straight move that way.
inline cEdFlow WalkFlow(int nKeySlot, int nDir) {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_bKeyHold = 1;
  f.m_vecKeyCond = {KeyStep(nKeySlot)};
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = 2;  // straight move
  cEdMove& mv = CreateEdMove(cmd.m_holdMove);
  mv.m_nDir = static_cast<int8_t>(nDir);
  mv.m_nSpeed = 30;
  mv.m_nTiming = 0;
  cmd.m_nTime = 1;
  f.m_vecCmd = {cmd};
  return f;
}

// A flow that jumps when button 1 is pressed; holding it longer jumps higher.
inline cEdFlow JumpFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecKeyCond = {KeyStep(KEYCOND_KEYS - 9 + 1)};
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = 10;  // jump
  cmd.m_vecParam = {1, 40, 5, 20, 2};
  f.m_vecCmd = {cmd};
  return f;
}

// A character command of kind nKind lasting nTime tenths of a second.
inline cEdCmd TimedCmd(int nKind, int nTime) {
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_nTime = static_cast<int16_t>(nTime);
  return cmd;
}

// A "常時" flow of one movement command of kind nKind lasting nTime tenths of a second.
inline cEdFlow MoveFlow(int nKind, int nTime, cEdMove*& pMove) {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdCmd cmd = TimedCmd(nKind, nTime);
  CreateEdMove(cmd.m_holdMove);
  f.m_vecCmd = {cmd};
  pMove = f.m_vecCmd[0].m_holdMove.Get();
  return f;
}

// A command of kind nKind (11 shot .. 15 item summon) lasting nTime tenths of a second with
// fresh shot settings; pShot points at them.
inline cEdCmd ShotCmd(int nKind, int nTime, cEdShot*& pShot) {
  cEdCmd cmd = TimedCmd(nKind, nTime);
  pShot = &CreateEdShot(cmd.m_holdShot);
  return cmd;
}

// A turret's "常時" flow: a 3-way "拡散" of power 1 aimed at the hero (target slot 0), then a
// wait, nWait tenths of a second; spread nSpread degrees. The shots stop at blocks.
inline cEdFlow TurretFlow(int nWait, int nSpread) {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdShot* pShot = nullptr;
  cEdCmd shot = ShotCmd(11, 1, pShot);
  pShot->m_nCount = 3;
  pShot->m_nFormation = 2;
  pShot->m_anFormation[0] = 20;
  pShot->m_bAim = 1;
  pShot->m_nSpread = static_cast<int16_t>(nSpread);
  pShot->m_nGraphic = 1;
  pShot->m_nSpeed = 40;
  pShot->m_nPower = 1;
  pShot->m_bLimitLife = 1;
  pShot->m_nLife = 40;
  f.m_vecCmd = {shot, TimedCmd(1, nWait)};
  return f;
}

// Down, down-right, then right with button 4, three frames of slack between the steps: a dash of
// 8 pixels a frame for half a second the way the hero faces.
inline cEdFlow DashFlow() {
  cEdMove* pMove = nullptr;
  cEdFlow f = MoveFlow(2, 5, pMove);
  pMove->m_nDir = 0;  // forward
  pMove->m_nSpeed = 80;
  f.m_nKeyGap = 3;
  f.m_vecKeyCond = {KeyStep(4), KeyStep(8), KeyStep(2)};
  f.m_vecKeyCond[2].m_vecKey[KEYCOND_KEYS - 9 + 4] = 1;
  return f;
}

// Walks one pixel a frame, turning back at a gap under a foot.
inline cEdFlow PatrolFlow() {
  cEdMove* pMove = nullptr;
  cEdFlow f = MoveFlow(3, 10, pMove);
  pMove->m_nSpeed = 10;
  return f;
}

// On a block hit at its side the character faces away from that block (trigger 10, "向き変更"
// choice 11).
inline cEdFlow WallTurnFlow() {
  cEdFlow f;
  f.m_nTrigger = 10;
  cEdCmd cmd = TimedCmd(9, 1);
  cmd.m_vecParam = {11};
  f.m_vecCmd = {cmd};
  return f;
}

// Once round a circle of 3 half blocks every two seconds.
inline cEdFlow CircleFlow() {
  cEdMove* pMove = nullptr;
  cEdFlow f = MoveFlow(4, 20, pMove);
  pMove->m_nHoming = 3;
  pMove->m_nAngle = 0;
  pMove->m_nDist = 360;
  pMove->m_nTiming = 0;
  return f;
}

// Waits a second, then dashes at target 1 at 4 pixels a frame for a second.
inline cEdFlow ChargeFlow() {
  cEdMove* pMove = nullptr;
  cEdFlow f = MoveFlow(5, 10, pMove);
  pMove->m_nSpeed = 40;
  pMove->m_nTargetSlot = 0;
  f.m_vecCmd.insert(f.m_vecCmd.begin(), TimedCmd(1, 10));  // "ウエイト"
  return f;
}

// A status operation ("ステータスの操作", parameters as the editor numbers them) of time 0.
inline cEdCmd StatusOpCmd(std::initializer_list<std::pair<int, int>> params) {
  cEdCmd cmd = TimedCmd(22, 0);
  cmd.m_vecParam.assign(static_cast<size_t>(CmdKindParamCount(0, 22)), 0);
  for (auto [i, v] : params) cmd.m_vecParam[static_cast<size_t>(i)] = v;
  return cmd;
}

// The placed hero's dash climbs 15 degrees more each time and is flat again after 45: stage
// variable 1 steps through 15, 30, 45, 0, and an arrange ("アレンジ") sets the dash's angle from it.
inline cEdFlow ClimbingDashFlow() {
  cEdFlow f = DashFlow();
  cEdCmd arrange = TimedCmd(CMD_ARRANGE, 0);
  arrange.m_vecParam = {2, 4, 0, 1, 1};  // straight move, angle, set, stage variable 1
  std::vector<cEdCmd> vecFirst = {StatusOpCmd({{0, 1}, {1, 1}, {2, 1}, {5, 1}, {7, 15}}),  // + 15
                                  StatusOpCmd({{0, 1}, {1, 1}, {2, 1}, {5, 5}, {7, 60}}),  // remainder of 60
                                  arrange};
  for (cEdCmd& c : vecFirst) c.m_bParallel = 1;
  f.m_vecCmd.insert(f.m_vecCmd.begin(), vecFirst.begin(), vecFirst.end());
  return f;
}

// While its HP is below half of its maximum ("ステータス条件"), the hero says "Careful!" above
// itself for two seconds without holding the game, and regains a point every three seconds, shown
// on its gauge.
inline cEdFlow RecoverFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdCond cond;
  cond.m_nKind = COND_STATUS;
  cond.m_nStatus = 1;  // HP
  cond.m_nOp = 5;      // below
  cond.m_nValue = 50;
  cond.m_bPercent = 1;  // of the maximum
  f.m_vecCond = {cond};
  cEdCmd careful = TimedCmd(19, 0);
  careful.m_vecParam.assign(static_cast<size_t>(CmdKindParamCount(0, 19)), 0);
  careful.m_vecParam[0] = 1;   // above the character itself
  careful.m_vecParam[6] = 2;   // for a time
  careful.m_vecParam[7] = 20;  // of two seconds
  careful.m_vecParam[14] = 1;  // in a window box
  careful.m_strText = "Careful!";
  f.m_vecCmd = {careful, TimedCmd(1, 30), StatusOpCmd({{4, 1}, {5, 1}, {7, 1}, {16, 1}})};
  return f;
}

// Button 2 fires one straight shot ahead (range 10 half blocks, power 1).
inline cEdFlow HeroShotFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecKeyCond = {KeyStep(KEYCOND_KEYS - 9 + 2)};
  cEdShot* pShot = nullptr;
  cEdCmd cmd = ShotCmd(11, 1, pShot);
  pShot->m_nCount = 1;
  pShot->m_nSpeed = 80;
  pShot->m_bLimitRange = 1;
  pShot->m_nRange = 10;
  pShot->m_nPower = 1;
  f.m_vecCmd = {cmd};
  return f;
}

// Button 3 swings the sword of sword type 1 in front of the hero.
inline cEdFlow HeroSwordFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecKeyCond = {KeyStep(KEYCOND_KEYS - 9 + 3)};
  cEdShot* pShot = nullptr;
  cEdCmd cmd = ShotCmd(12, 3, pShot);
  pShot->m_nMoveType = 1;
  pShot->m_nPower = 1;
  f.m_vecCmd = {cmd};
  return f;
}

// A "常時" flow that calls the bat of stage palette row nRow (lifetime 5 s) every three seconds.
inline cEdFlow SummonerFlow(int nRow) {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdShot* pShot = nullptr;
  cEdCmd cmd = ShotCmd(14, 1, pShot);
  pShot->m_nCount = 1;
  pShot->m_nDir = 6;  // above the summoner
  pShot->m_nSummonPal = 1;
  pShot->m_nSummonIndex = static_cast<int16_t>(nRow);
  pShot->m_bLimitRange = 1;
  pShot->m_nRange = 50;
  f.m_vecCmd = {cmd, TimedCmd(1, 29)};
  return f;
}

inline cEdChara Hero() {
  cEdChara c;
  c.SetDefault();
  c.m_strName = "Hero";
  c.m_nControl = 0;
  c.m_nPlayerNo = 0;
  c.m_nGraphicKind = 1;
  c.m_nGraphicNo = 1;  // row 1 of character sheet 1
  c.m_nAnimeSet = 1;
  c.m_bFixedDir = 0;
  c.m_nMaxHp = 3;
  c.m_nDirection = 1;  // facing right
  c.m_vecFlow = {WalkFlow(1, 2), WalkFlow(2, 3), JumpFlow(), DashFlow(), HeroShotFlow(), HeroSwordFlow()};
  return c;
}

// On its death the character bursts ("エフェクトの実行" of the burst at its centre, full size).
inline cEdFlow BurstOnDeath() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_DEATH;
  cEdCmd cmd = TimedCmd(29, 0);
  cmd.m_vecParam = {EFFECT_BURST, 1, 0, 0, 0, 0, 100, 0};
  f.m_vecCmd = {cmd};
  return f;
}

// A walking character of faction 2 that carries nothing and patrols, turning at gaps and walls.
// It bursts when defeated.
inline cEdChara Walker() {
  cEdChara c;
  c.SetDefault();
  c.m_strName = "Walker";
  c.m_nControl = 1;
  c.m_nPassGroup = 2;
  c.m_nGraphicKind = 1;
  c.m_nGraphicNo = 2;  // row 2 of character sheet 1
  c.m_nAnimeSet = 2;
  c.m_nMaxHp = 2;
  c.m_nExtra = -1;
  c.m_bFixedDir = 1;  // the wall turn needs a fixed direction
  c.m_vecFlow = {PatrolFlow(), WallTurnFlow(), BurstOnDeath()};
  return c;
}

// A walker of another name that runs one flow of its own.
inline cEdChara WalkerRunning(const char* szName, const cEdFlow& flow) {
  cEdChara c = Walker();
  c.m_strName = szName;
  c.m_vecFlow = {flow, BurstOnDeath()};
  return c;
}

// A flying walker that circles its home.
inline cEdChara Flyer() {
  cEdChara c = WalkerRunning("Flyer", CircleFlow());
  c.m_nFlyMode = 1;
  return c;
}

// A walker whose touch costs the hero a point of HP, with a spark where it hits.
inline cEdChara Attacker(const char* szName, const cEdFlow& flow) {
  cEdChara c = WalkerRunning(szName, flow);
  c.m_nPower = 1;
  c.m_nEffect = EFFECT_SPARK;
  return c;
}

// An attacker that wakes for good once it comes into view and dashes at the hero between waits.
inline cEdChara Charger() {
  cEdChara c = Attacker("Charger", ChargeFlow());
  c.m_nActMode = 1;
  return c;
}

// A walker that stands and fires a 3-way fan at the hero every second.
inline cEdChara Turret() {
  cEdChara c = WalkerRunning("Turret", TurretFlow(9, 0));
  c.m_nActMode = 1;
  return c;
}

// A walker that calls a bat every three seconds.
inline cEdChara Summoner(int nBatRow) {
  cEdChara c = WalkerRunning("Summoner", SummonerFlow(nBatRow));
  c.m_nActMode = 1;
  return c;
}

// A block of graphic nCell with a hit type, a faction that passes it (-1 none) and an effect.
inline cEdBlock SpecialBlock(const std::string& strName, int nCell, int nHit, int nPass, int nAction, int nValue) {
  cEdBlock b = Block(strName, nCell);
  b.m_nHitType = static_cast<int8_t>(nHit);
  b.m_nPassGroup = static_cast<int8_t>(nPass);
  b.m_nAction = static_cast<int8_t>(nAction);
  b.m_nActionValue = nValue;
  return b;
}

// A command of a kind with its parameters (family 0 a character's, 1 an item's).
inline cEdCmd ParamCmd(int nFamily, int nKind, std::vector<int32_t> vecParam, int nTime = 0) {
  cEdCmd cmd = TimedCmd(nKind, nTime);
  cmd.m_nFamily = static_cast<int8_t>(nFamily);
  cmd.m_vecParam = std::move(vecParam);
  return cmd;
}

// "コードの実行" of a text.
inline cEdCmd CodeCmd(int nFamily, const char* szCode) {
  cEdCmd cmd = ParamCmd(nFamily, nFamily ? 22 : 37, {});
  cmd.m_strText = szCode;
  return cmd;
}

// A distance condition: the hero within nHalfCells half blocks on either side, shown in test play.
inline cEdCond HeroWithin(int nHalfCells, int nColour) {
  cEdCond c;
  c.m_nKind = COND_DISTANCE;
  c.m_nValue = nHalfCells;
  c.m_nStatus = static_cast<int8_t>(nColour);
  c.m_nSubject = 2;
  return c;
}

// Every four seconds the ghost fades out (透明) for two, and the hills layer goes with it.
inline cEdFlow GhostFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecCmd = {TimedCmd(1, 40), ParamCmd(0, 23, {0, 1, 1}), ParamCmd(0, 34, {2, 2}), TimedCmd(1, 20),
                ParamCmd(0, 23, {0, 1, 0}), ParamCmd(0, 34, {2, 2})};
  return f;
}

// On its death the character's shots go (消滅 "子のショット").
inline cEdFlow VanishShotsOnDeath() {
  cEdFlow f;
  f.m_nTrigger = 3;
  f.m_vecCmd = {ParamCmd(0, 24, {3, 0, 0})};
  return f;
}

// Dashes at the hero while it is within six blocks.
inline cEdFlow HuntFlow() {
  cEdFlow f = ChargeFlow();
  f.m_vecCond = {HeroWithin(12, 1)};
  f.m_vecCmd.erase(f.m_vecCmd.begin());
  return f;
}

// Once the hero comes within four blocks the stage music becomes the title tune, for good.
inline cEdFlow GoalMusicFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecCond = {HeroWithin(8, 3)};
  f.m_vecCmd = {ParamCmd(0, 36, {1, 1}), TimedCmd(1, 30000)};
  return f;
}

// The jump sound: the coin sound on the jump button.
inline cEdFlow JumpSoundFlow() {
  cEdFlow f = JumpFlow();
  cEdCmd cmd = ParamCmd(0, 35, {1});
  cmd.m_bSoundOnScreen = 0;
  f.m_vecCmd = {cmd};
  return f;
}

// An item of a name showing cell nCell of the item sheet.
inline cEdItem ItemDef(const char* szName, int nCell) {
  cEdItem it;
  it.SetDefault();
  it.m_strName = szName;
  it.m_nCell = static_cast<int16_t>(nCell);
  return it;
}

// The goal: taken once, it clears the stage.
inline cEdItem Goal() {
  cEdItem it = ItemDef("Goal", 1);
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nFamily = 1;
  cmd.m_nKind = 2;  // stage clear
  cmd.m_vecParam.assign(static_cast<size_t>(CmdKindParamCount(1, 2)), 0);
  cmd.m_vecParam[8] = 2;  // the facing stays
  it.m_vecCmd = {cmd};
  return it;
}

// An item command "ステータスの操作" (parameters as the editor numbers them).
inline cEdCmd ItemStatusOpCmd(std::initializer_list<std::pair<int, int>> params) {
  cEdCmd cmd = StatusOpCmd(params);
  cmd.m_nFamily = 1;
  cmd.m_nKind = 7;
  return cmd;
}

inline cEdItem Coin() {
  cEdItem it = ItemDef("Coin", 2);
  it.m_nSound = 1;
  // The coin counter, and ten points on the score (system status 3).
  it.m_vecCmd = {CodeCmd(1, "C1 = C1 + 1"), ItemStatusOpCmd({{3, 5}, {4, 3}, {5, 1}, {7, 10}})};
  return it;
}

// The item command "画面エフェクトの実行" of a screen effect, run once forward.
inline cEdCmd ItemScrEffectCmd(int nEffect) { return ParamCmd(1, 16, {nEffect, 0, 0}); }

// A heart restores one HP, shown on the gauge, and sends a short wave over the screen.
inline cEdItem Heart() {
  cEdItem it = ItemDef("Heart", 3);
  it.m_vecCmd = {ItemStatusOpCmd({{4, 1}, {5, 1}, {7, 1}, {16, 1}}), ItemScrEffectCmd(SCREFFECT_WAVE)};
  return it;
}

// The common palette's heart, taken whole by a stage-palette entry that inherits every group.
inline cEdItem InheritedHeart(int nCommonRow) {
  cEdItem it = Heart();
  it.m_nInheritKind = 1;
  it.m_nInheritIndex = static_cast<int16_t>(nCommonRow);
  it.m_vecInheritFlag.assign(cEdItem::INHERIT_GROUPS, 1);
  return it;
}

// A sign read each time the hero walks up to it: a message above it (stage block nX, nY - 1)
// that waits for the advance key.
inline cEdItem Sign(int nX, int nY, const char* szText) {
  cEdItem it = ItemDef("Sign", 4);
  it.m_nTakeMode = 1;  // any number of times
  it.m_bShowTaken = 0;
  cEdCmd msg = ParamCmd(1, 4, std::vector<int32_t>(static_cast<size_t>(CmdKindParamCount(1, 4)), 0));
  msg.m_vecParam[0] = 8;  // at stage coordinates
  msg.m_vecParam[1] = nX;
  msg.m_vecParam[2] = nY - 1;
  msg.m_vecParam[5] = 1;   // kept inside the screen
  msg.m_vecParam[8] = 1;   // the game waits for the key
  msg.m_vecParam[14] = 1;  // in a window box
  msg.m_strText = szText;
  it.m_vecCmd = {msg};
  return it;
}

constexpr int COMMON_HEART = 3;  // the heart's row in the common palette

// A straight move of a direction code at a speed (tenths of a dot a frame) for nTime tenths of a
// second.
inline cEdCmd StraightStep(int nDir, int nSpeed, int nTime) {
  cEdCmd cmd = TimedCmd(2, nTime);
  cEdMove& mv = CreateEdMove(cmd.m_holdMove);
  mv.m_nDir = static_cast<int8_t>(nDir);
  mv.m_nSpeed = static_cast<int16_t>(nSpeed);
  mv.m_nTiming = 0;
  return cmd;
}

// A flying, unharmed block character showing a block-sheet graphic and running one "常時" flow of
// commands.
inline cEdChara MovingBlockChara(const char* szName, int nGraphic, std::vector<cEdCmd> vecCmd) {
  cEdChara c;
  c.SetDefault();
  c.m_strName = szName;
  c.m_nControl = 1;
  c.m_nGraphicKind = 0;  // block sheet
  c.m_nGraphicNo = static_cast<int16_t>(nGraphic);
  c.m_bBlockChara = 1;
  c.m_nFlyMode = 1;
  c.m_nInvincible = 1;
  c.m_nPower = 0;
  c.m_nExtra = -1;
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecCmd = std::move(vecCmd);
  c.m_vecFlow = {f};
  return c;
}

// A platform the hero rides over the gap: a brick going right and back, 0.6 s each way at a dot a
// frame.
inline cEdChara Platform() {
  cEdChara c = MovingBlockChara("Platform", 2, {StraightStep(3, 10, 6), StraightStep(2, 10, 6)});
  c.m_nActMode = 1;
  return c;
}

// A crusher: a stone of the enemies' faction hanging three blocks up. After a second it drops at
// 4 dots a frame and lands in 0.4 s, crushing or hurting what is under it, shakes the screen as it
// lands ("画面エフェクトの実行"), rests a second and rises again at 2 dots a frame. It moves only
// while in view.
inline cEdChara Crusher() {
  cEdChara c = MovingBlockChara("Crusher", 3,
                                {TimedCmd(1, 10), StraightStep(7, 40, 4), ParamCmd(0, 31, {SCREFFECT_SHAKE, 0, 0}),
                                 TimedCmd(1, 10), StraightStep(6, 20, 8)});
  c.m_nPassGroup = 2;
  c.m_nPower = 1;
  return c;
}

// At the stage start the hero opens a counter of the coins taken, fixed at the top right of the
// screen until the stage ends and refreshed every 30 frames ("メッセージ" with variables).
inline cEdFlow CoinCounterFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdCmd msg = ParamCmd(0, 19, std::vector<int32_t>(static_cast<size_t>(CmdKindParamCount(0, 19)), 0));
  msg.m_vecParam[0] = 7;  // at screen coordinates
  msg.m_vecParam[1] = 16;
  msg.m_vecParam[6] = 1;  // until the stage ends
  msg.m_vecParam[9] = 1;  // variables expanded
  msg.m_vecParam[10] = 1;  // fixed on the screen
  msg.m_vecParam[11] = 1;  // refreshed
  msg.m_vecParam[14] = 1;
  msg.m_vecParam[16] = 30;
  msg.m_strText = "Coins #C1_3Z";
  f.m_vecCmd = {msg, TimedCmd(1, 30000)};  // once for the whole stage
  return f;
}

// At the start of stage 1 the hero shows the "STAGE 1" card in the middle of the screen for two
// seconds, without holding the game ("ピクチャーの表示").
inline cEdFlow Stage1CardFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdCmd pic = ParamCmd(0, 32, std::vector<int32_t>(static_cast<size_t>(CmdKindParamCount(0, 32)), 0));
  pic.m_vecParam[0] = PICTURE_STAGE1;  // centred on the screen
  pic.m_vecParam[6] = 1;               // in front of the characters
  pic.m_vecParam[7] = 100;             // full size
  pic.m_vecParam[8] = 2;               // for a time
  pic.m_vecParam[9] = 20;              // of two seconds
  pic.m_vecParam[11] = 1;              // fixed on the screen
  f.m_vecCmd = {pic, TimedCmd(1, 30000)};  // once for the whole stage
  return f;
}

inline cEdPalette DemoCommonPalette() {
  cEdPalette p;
  p.m_vecPalBlock = {cEdBlock(), Block("Ground", 1), Block("Brick", 2), Block("Stone", 3)};
  p.m_vecPalChara = {cEdChara(), Hero()};
  p.m_vecPalItem = {cEdItem(), Goal(), Coin(), Heart()};
  return p;
}

template <class T>
T Placed(T def, int x, int y) {
  def.m_nX = static_cast<int16_t>(x);
  def.m_nY = static_cast<int16_t>(y);
  return def;
}

// The sky behind every stage.
inline cEdBackground SkyLayer() {
  cEdBackground sky;
  sky.m_strPicture = "bmp\\back\\Sky.bmp";
  return sky;
}

// Keyed hills in front of the sky, scrolling across at three tenths of the stage's speed.
inline cEdBackground HillsLayer() {
  cEdBackground hills;
  hills.m_strPicture = "bmp\\back\\Hills.bmp";
  hills.m_dScrollRateX = 0.3;
  hills.m_dScrollRateY = 0;
  return hills;
}

inline cEdStage DemoStage() {
  cEdStage s;
  s.m_strName = "c01-1";
  s.m_nWidth = STAGE_WIDTH;
  s.m_nHeight = STAGE_HEIGHT;
  s.m_nExtentX = 32 * STAGE_WIDTH;
  s.m_nExtentY = 32 * STAGE_HEIGHT;
  s.m_bIntroStage = 1;  // the stage-number banner
  s.m_nTimeLimit = 200;
  s.m_bTimeLimit = 1;
  s.m_nBgm = 0;
  s.m_vecPalBlock = {cEdBlock(),
                     Block("Ground", 1),
                     Block("Brick", 2),
                     Block("Question", 4),
                     SpecialBlock("Spikes", 3, 2, -1, 0, 0),
                     SpecialBlock("Gate", 3, 1, 2, 0, 0),
                     SpecialBlock("Spring", 1, 1, -1, 1, 8),
                     SpecialBlock("Push", 1, 1, -1, 5, 20)};
  cEdChara hero = Hero();
  hero.m_vecFlow[3] = ClimbingDashFlow();
  hero.m_vecFlow.push_back(RecoverFlow());
  hero.m_vecFlow.push_back(JumpSoundFlow());
  hero.m_vecFlow.push_back(CoinCounterFlow());
  hero.m_vecFlow.push_back(Stage1CardFlow());
  cEdChara ghost = WalkerRunning("Ghost", GhostFlow());
  ghost.m_vecFlow.push_back(VanishShotsOnDeath());
  cEdChara hunter = Attacker("Hunter", HuntFlow());
  hunter.m_nDirection = 0;
  cEdChara herald = WalkerRunning("Herald", GoalMusicFlow());
  herald.m_nFlyMode = 1;
  herald.m_bTransparent = 1;
  herald.m_nPower = 0;
  s.m_vecPalChara = {cEdChara(), hero,    Walker(), Flyer(), Charger(), ghost, hunter, herald,
                     Turret(),    Summoner(10), Flyer(), Platform(), Crusher()};
  s.m_vecPalChara[10].m_strName = "Bat";
  s.m_vecPalItem = {cEdItem(), Goal(), Coin(), InheritedHeart(COMMON_HEART),
                    Sign(0, 12, "Coins score ten points.\nThe platform carries you over the gap.")};
  // Keyed layers: hills scrolling slower than the stage behind it, grass tufts faster in front.
  cEdBackground grass;
  grass.m_strPicture = "bmp\\back\\Grass.bmp";
  grass.m_nDrawPass = 1;
  grass.m_dScrollRateX = 1.2;
  grass.m_dScrollRateY = 0;
  s.m_vecBackground = {SkyLayer(), HillsLayer(), grass};

  const cEdBlock& ground = s.m_vecPalBlock[1];
  const cEdBlock& brick = s.m_vecPalBlock[2];
  const cEdBlock& question = s.m_vecPalBlock[3];
  const cEdBlock& spikes = s.m_vecPalBlock[4];
  const cEdBlock& gate = s.m_vecPalBlock[5];
  const cEdBlock& spring = s.m_vecPalBlock[6];
  const cEdBlock& push = s.m_vecPalBlock[7];
  for (int x = 0; x < STAGE_WIDTH; ++x) {
    if (x == 18 || x == 19) {  // a gap to jump over, deadly at its bottom
      s.m_vecPlacedBlock.push_back(Placed(spikes, x, 14));
      continue;
    }
    s.m_vecPlacedBlock.push_back(Placed(x == 5 ? spring : x == 14 ? push : ground, x, 13));
    s.m_vecPlacedBlock.push_back(Placed(ground, x, 14));
  }
  // From the hero's start a strip of push blocks carries it onto the spring, which launches it at
  // every landing.
  for (cEdBlock& b : s.m_vecPlacedBlock)
    if (b.m_nY == 13 && b.m_nX >= 2 && b.m_nX <= 4) b = Placed(push, b.m_nX, 13);
  for (int y = 11; y <= 12; ++y) s.m_vecPlacedBlock.push_back(Placed(gate, 34, y));  // walkers pass it
  for (int x = 8; x <= 11; ++x) s.m_vecPlacedBlock.push_back(Placed(x == 10 ? question : brick, x, 9));
  for (int x = 24; x <= 26; ++x) s.m_vecPlacedBlock.push_back(Placed(brick, x, 10));
  for (int y = 11; y <= 12; ++y) s.m_vecPlacedBlock.push_back(Placed(brick, 30, y));

  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[1], 2, 12));
  // Two walkers on the brick ledge and one in the air above the ground, which falls and lands.
  for (int x : {9, 11}) s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[2], x, 8));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[2], 15, 3));
  // A flyer circling above the gap, and a charger waiting beyond the view.
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[3], 21, 6));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[4], 27, 12));
  // A ghost that fades now and then, a hunter near the goal, and the unseen herald of its music.
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[5], 22, 12));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[6], 34, 12));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[7], 35, 3));
  // A turret behind the brick wall and a summoner on the far side of the gap.
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[8], 32, 12));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[9], 25, 12));
  for (int x = 8; x <= 11; ++x) s.m_vecPlacedItem.push_back(Placed(s.m_vecPalItem[2], x, 8));
  s.m_vecPlacedItem.push_back(Placed(s.m_vecPalItem[1], 37, 12));
  // A heart on the brick ledge beyond the gap, a sign behind the hero's start, and a platform
  // going back and forth across the gap.
  s.m_vecPlacedItem.push_back(Placed(s.m_vecPalItem[3], 25, 9));
  s.m_vecPlacedItem.push_back(Placed(s.m_vecPalItem[4], 0, 12));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[11], 18, 13));
  // A crusher just past the goal, dropping onto the ground beside it.
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[12], 38, 9));
  return s;
}

}  // namespace demo
