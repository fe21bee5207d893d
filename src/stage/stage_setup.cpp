// The stage set-up: a stage record becomes a running stage (containers, seed, music, scroll axes,
// block map, hero, characters, items, timers, the stage-start trigger); and the reset before the
// first set-up of a scene.
#include <cstring>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "stage/block_cell.h"
#include "stage/block_map.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/replay.h"
#include "stage/shot.h"
#include "stage/stage_objects.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

// Pixel size of one block cell; tile coordinates are multiplied by it to get pixel positions.
constexpr int CELL = 32;
// Pixel width of the BLOCK_MARGIN cells that pad the stage; SetAxis uses it as the lowest scroll
// bound on both axes.
constexpr int MARGIN_PIXELS = BLOCK_MARGIN * CELL;
// Trigger number that FireStageStart fires on the hero and on the characters before the first
// frame.
constexpr int TRIGGER_STAGE_START = 21;

// Play mode 4 is what this file treats as replay playback: it decides replay loading, seed reuse
// and the score reset.
bool ReplayMode() { return g_SceneManager.m_nPlayMode == 4; }

// CopyFrom runs first, then the background, variable-name, erase-area and tally members are
// assigned one by one, so the stage ends with the snapshot's values of those four.
void RestoreFromSnapshot(cEdStage& stage, cEdStage& snapshot) {
  stage.CopyFrom(&snapshot);
  stage.m_vecBackground = snapshot.m_vecBackground;
  stage.m_vecVarName = snapshot.m_vecVarName;
  stage.m_aEraseArea = snapshot.m_aEraseArea;
  stage.m_vecTallyOn = snapshot.m_vecTallyOn;
}

// With bStartBgm set, a stage marked to continue its music sends nothing when that track already
// plays, except that track 0 is requested again; otherwise its track restarts. Without bStartBgm,
// a request goes out only when a different track plays. Example: track 3 playing and m_nBgm 3
// sends nothing with continue on, but restarts track 3 with it off.
void StartStageMusic(const cEdStage& stage, int bStartBgm) {
  const int n = stage.m_nBgm;
  const int v = stage.m_nBgmLoop;
  const bool bPlaying = g_SaveData.m_nStageBgm == n;
  if (bStartBgm) {
    if (stage.m_bBgmContinue && bPlaying) {
      if (n == 0) RequestStageBgm(0, v);
    } else {
      RequestStageBgm(n, v);
    }
  } else if (!bPlaying) {
    RequestStageBgm(n, v);
  }
}

// Axis 0 is horizontal with a 640-pixel view and padded cell count nCells + 2 * BLOCK_MARGIN; axis
// 1 is vertical with a 480-pixel view and map.nRows cells. The extent is summed as unsigned so a
// large nPixels wraps rather than overflowing a signed int.
void SetAxis(cScroll& axis, int nAxis, int nCells, int nPixels, const BLOCKMAPSIZE& map) {
  axis.m_nAxis = nAxis;
  axis.m_nView = nAxis == 0 ? 640 : 480;
  axis.m_nMargin = BLOCK_MARGIN;
  axis.m_nCells = nAxis == 0 ? static_cast<int32_t>(nCells + 2 * BLOCK_MARGIN) : map.nRows;
  axis.m_nExtent = static_cast<int32_t>(static_cast<uint32_t>(nPixels) + 640u);
  axis.m_nPitch = nAxis == 0 ? map.nPitch : map.nRows;
  axis.m_nShift = nAxis == 0 ? map.nShift : 0;
  axis.m_nStageMin = MARGIN_PIXELS;
  // Computed in 64 bits and clamped to 0..INT32_MAX, so no cell count can overflow it; a width of
  // 20 cells gives (20 + BLOCK_MARGIN) * 32.
  const int64_t nMax = (int64_t{nCells} + BLOCK_MARGIN) * CELL;
  axis.m_nStageMax = nMax < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(nMax, INT32_MAX));
}

// An erase area is on when any one of its four sides is set.
bool EraseAreaOn(const cEdEraseArea& a) { return a.m_bLeft || a.m_bRight || a.m_bTop || a.m_bBottom; }

}  // namespace

void cStageScene::SetStage(int bLoadStage, int bStartBgm) {
  // Stays false until the last line, so the out-of-memory return below leaves the stage marked not
  // ready.
  m_bStageReady = false;
  // Cleared on each attempt; only FireStageStart sets it again.
  m_bSetupCleared = 0;
  cEdStage& stage = g_EdStage;
  cSaveData& save = g_SaveData;
  ECLogPrintf("In SetStage bLoadStage = %d", bLoadStage);
  m_nFrame = 0;
  // Rebuilt with FACTIONS empty lists, so indexing by faction later finds a list for every
  // faction.
  m_vecShotByFaction.assign(FACTIONS, {});
  m_lstShot.clear();
  m_lstEffect.clear();
  ReleasePictures();
  m_ScrEffect.Clear();
  m_vecCharaByFaction.assign(FACTIONS, {});
  g_lstNpc.clear();
  NoteNpcListEdit();
  g_lstItem.clear();
  ClearMsgWindows();
  // No tone is left from the attempt before; one that a stage-start flow sets stays.
  m_ScreenColor = cScreenColor{};
  m_PauseWait.nReserved = 0;

  // In replay mode the replay file is read into the stage first. On every load the stage is then
  // reset to the g_EdStageStart snapshot.
  if (bLoadStage) {
    if (ReplayMode()) {
      // The scratch stage gets defaults and goes to LoadFile next to the real stage.
      cEdStage scratch;
      scratch.RegisterFields(807);
      scratch.SetDefault();
      // The path is saved and written back after the load, so the stage keeps its own path
      // whatever the file holds.
      std::string strPath = stage.m_strPath;
      // A failed load only posts a close; the rest of this set-up still runs.
      if (!g_Replay.LoadFile(strPath.c_str(), stage, scratch, save)) PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      stage.m_strPath = strPath;
    }
    RestoreFromSnapshot(stage, g_EdStageStart);
  }

  // Replay reuses the recorded seed and rewinds the input read positions. Recording keeps the
  // previous replay and save as the last ones, stores the current save as the new start, clears
  // the replay and records a fresh clock seed.
  if (ReplayMode()) {
    g_Replay.m_nDirPos = g_Replay.m_nButtonPos = 0;
    g_Replay.m_nDirCount = g_Replay.m_nButtonCount = 0;
    m_nSeed = g_Replay.m_nSeed;
  } else if (g_SystemData.m_bReplay) {
    g_ReplaySaveDataLast = g_ReplaySaveData;
    g_ReplaySaveData = save;
    g_ReplayLast = g_Replay;
    g_Replay.Clear();
    // The clock value passes through uint32_t and may show as negative in the int. SeedRand casts
    // it back, so all 32 bits reach the generator.
    m_nSeed = static_cast<int>(static_cast<uint32_t>(timeGetTime()));
    g_Replay.m_nSeed = m_nSeed;
  } else if (!m_bSeeded) {
    // Without recording the seed of the scene's first attempt is the clock at its set-up; later
    // attempts reuse it.
    m_nSeed = static_cast<int>(static_cast<uint32_t>(timeGetTime()));
  }
  // Set on every path, so later attempts in the scene without recording keep this seed.
  m_bSeeded = true;
  SeedRand(static_cast<uint32_t>(m_nSeed));

  const int nHero = stage.GetHeroIndex();
  // Carry-in restores the carried state into the hero's placed definition before placement reads
  // it.
  if (stage.m_bCarryIn) save.RestoreCarry(0, &VecAt(stage.m_vecPlacedChara, nHero));
  StartStageMusic(stage, bStartBgm);
  g_SceneManager.m_nSceneBgm = 0;
  // Id counters restart each attempt; the hero takes id 0 through the post-increment below.
  m_nNextCharaId = m_nNextItemId = m_nNextShotId = 0;
  stage.SetHitLevel(stage.m_nHitLevel);
  // The hit factor is kept for the contact schedule built further down.
  const int s = stage.m_nHitFactor;

  BLOCKMAPSIZE map;
  bool bSized = SizeBlockMap(stage.m_nWidth, stage.m_nHeight, map);
  try {
    g_vBlockCell.clear();
    // A map that cannot be sized goes down the same clean-up path as a failed allocation.
    if (!bSized) throw std::bad_alloc();
    g_vBlockCell.assign(map.nCells, cBlockCell());
  } catch (const std::bad_alloc&) {
    // shrink_to_fit releases the memory as well as emptying the vector. The return leaves
    // m_bStageReady false and the close request stops the program.
    g_vBlockCell.clear();
    g_vBlockCell.shrink_to_fit();
    ErrorBox(SJC("メモリ不足により、ステージの初期設定に失敗しました！"));
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  SetAxis(m_ScrollX, 0, stage.m_nWidth, stage.m_nExtentX, map);
  m_ScrollX.SetAutoScroll(stage.m_nScrollKindX, stage.m_nScrollX);
  m_ScrollX.SetLimits(stage.m_nLimitLeft, stage.m_nLimitRight, stage.m_bLimitLeft, stage.m_bLimitRight);
  SetAxis(m_ScrollY, 1, stage.m_nHeight, stage.m_nExtentY, map);
  m_ScrollY.SetAutoScroll(stage.m_nScrollKindY, stage.m_nScrollY);
  m_ScrollY.SetLimits(stage.m_nLimitTop, stage.m_nLimitBottom, stage.m_bLimitTop, stage.m_bLimitBottom);
  for (cBlockCell& cell : g_vBlockCell) {
    cell.m_nCell = 0;
    cell.m_nHitType = 0;
    cell.m_bProtected = 0;
  }
  for (const cEdBlock& block : stage.m_vecPlacedBlock) {
    // Rows are 1 << map.nShift cells apart and both coordinates are shifted by the margin. With
    // nShift 6, a block at x 3, y 2 lands at ((2 + BLOCK_MARGIN) << 6) + 3 + BLOCK_MARGIN.
    int64_t nIndex = ((int64_t{block.m_nY} + BLOCK_MARGIN) << map.nShift) + block.m_nX + BLOCK_MARGIN;
    // An index below 0 or above the int range goes to VecAt as -1 instead of as a truncated
    // number.
    int n = nIndex < 0 || nIndex > INT32_MAX ? -1 : static_cast<int>(nIndex);
    // Only the cEdBlock part of the cell is overwritten; the fields zeroed above keep their
    // values.
    static_cast<cEdBlock&>(VecAt(g_vBlockCell, n)) = block;
  }

  m_nPlayers = 1;
  g_vPlayer.clear();
  // Exactly one player exists. The faction list later stores &hero, so g_vPlayer must not grow or
  // reallocate while that pointer is used.
  g_vPlayer.emplace_back();
  ECLogPrintf("A");
  cPlayer& hero = g_vPlayer.front();
  cEdChara& heroDef = VecAt(stage.m_vecPlacedChara, nHero);
  // The next-start direction is written into the definition before PlaceHero, so placement and the
  // clone offsets use it.
  if (save.m_bNextStart) heroDef.m_nDirection = static_cast<int8_t>(save.m_nNextStartDir);
  // The hero goes to the centre of its tile: (x + BLOCK_MARGIN) * 32 + 16 on each axis.
  PlaceHero(hero, m_nNextCharaId++, heroDef, (heroDef.m_nX + BLOCK_MARGIN) * CELL + CELL / 2,
            (heroDef.m_nY + BLOCK_MARGIN) * CELL + CELL / 2);
  // heroDef refers to the stage record itself, so the next-start position changes that record
  // until the next restore from the snapshot; PlaceOnTile then moves the hero there.
  if (save.m_bNextStart) {
    heroDef.m_nX = static_cast<int16_t>(save.m_nNextStartX);
    heroDef.m_nY = static_cast<int16_t>(save.m_nNextStartY);
  }
  PlaceOnTile(hero, heroDef.m_nX, heroDef.m_nY);
  // Each offset is added to both edges of the hero's box, so the box moves without changing size.
  const double dOffX = heroDef.GetCloneOffsetX(0, heroDef.m_nDirection);
  const double dOffY = heroDef.GetCloneOffsetY(0, heroDef.m_nDirection);
  hero.m_dX += dOffX;
  hero.m_dRight += dOffX;
  hero.m_dY += dOffY;
  hero.m_dBottom += dOffY;
  if (stage.m_bCarryIn) save.RestoreCarryHpSp(0, &hero.m_nHp, &hero.m_nSp);
  // Pattern 2 when facing 1, else 0; Intro applies the same rule when play begins.
  hero.m_Anime.SetPattern(heroDef.m_nDirection == 1 ? 2 : 0, 1);

  ECLogPrintf("B");
  // Centres the 640x480 view on the hero, then clamps it to the axis limits. Example: hero x 1000
  // and width 32 give 1000 - 320 + 16 = 696 before clamping.
  m_ScrollX.m_dPos = hero.m_dX - 320 + hero.m_nWidth / 2;
  m_ScrollX.Clamp();
  m_ScrollY.m_dPos = hero.m_dY - 240 + hero.m_nHeight / 2;
  m_ScrollY.Clamp();
  hero.UpdateScreenRect();
  RebuildSightMask();

  m_vecStageVar.assign(STAGE_VARS, 0);
  ECLogPrintf("10");
  // Marks placed items that a character carries, so the loop over loose items does not spawn them
  // a second time.
  std::vector<uint8_t> vecItemUsed(stage.m_vecPlacedItem.size(), 0);
  for (const cEdChara& def : stage.m_vecPlacedChara) {
    // Only definitions with control 1 become characters here.
    if (def.m_nControl != 1) continue;
    cItem carried;
    const cItem* pItem = nullptr;
    // -1 means no carried item. Otherwise a copy of the item definition is turned into a cItem
    // with the next item id. That cItem lives only in this loop pass and is handed to
    // SpawnPlacedChara by pointer.
    if (def.m_nExtra != -1) {
      cEdItem itemDef(VecAt(stage.m_vecPlacedItem, def.m_nExtra));
      carried.Init(m_nNextItemId++, itemDef, 1);
      pItem = &carried;
      // An index outside the item list still goes to VecAt above but is never marked here.
      if (def.m_nExtra >= 0 && static_cast<size_t>(def.m_nExtra) < vecItemUsed.size())
        vecItemUsed[static_cast<size_t>(def.m_nExtra)] = 1;
    }
    SpawnPlacedChara(g_lstNpc, def.m_nX, def.m_nY, m_nNextCharaId, def, pItem);
  }
  for (size_t i = 0; i < stage.m_vecPlacedItem.size(); ++i) {
    const cEdItem& def = stage.m_vecPlacedItem[i];
    if (!vecItemUsed[i]) SpawnPlacedItem(g_lstItem, def.m_nX, def.m_nY, m_nNextItemId, def);
  }
  ECLogPrintf("11");
  ECLogPrintf("12");
  ECLogPrintf("C");
  ECLogPrintf("D");

  // The hero is filed under its faction first, then each NPC through FileNpc.
  VecAt(m_vecCharaByFaction, hero.m_nFaction).push_back(&hero);
  for (cNpc& npc : g_lstNpc) FileNpc(m_vecCharaByFaction, npc);
  // Erase area 0 sets the flag for characters, 1 for block characters and 2 for items.
  m_bEraseChara = EraseAreaOn(stage.m_aEraseArea[0]);
  m_bEraseBlockChara = EraseAreaOn(stage.m_aEraseArea[1]);
  m_bEraseItem = EraseAreaOn(stage.m_aEraseArea[2]);

  m_vecContactStep = MakeContactSchedule(s, stage.m_nSubLevel);

  m_nStageEnd = m_nCounter = m_nCounter2 = 0;
  // Without a time limit the clock shows 999 and m_bNoTimeLimit marks it as unlimited.
  if (stage.m_bTimeLimit) {
    m_bNoTimeLimit = 0;
    m_nTime = stage.m_nTimeLimit;
  } else {
    m_nTime = 999;
    m_bNoTimeLimit = 1;
  }
  m_nPlayFrames = m_nPlayTime = 0;
  m_vecSubStepFlag.assign(60, 0);
  m_nNextPart = m_nSubStep = m_nSubStepCount = 0;

  save.m_nScore = 0;
  // Replay and editor test play also run ResetScore on top of zeroing the stage score.
  if (ReplayMode() || (g_bFromEditor && g_bTestPlay)) save.ResetScore();
  // Runs after the score reset. The pause menu's retry and map commands restore the state kept
  // here.
  save.KeepStartState();
  // Every input, not only player 1, loses its history and key logs.
  for (cInput& in : g_Input) {
    in.ClearHistory();
    in.ClearKeyLogs();
  }
  g_MenuCursor.Reset();
  EveryNFrames(0, 0);
  for (cEdBackground& bg : stage.m_vecBackground) bg.m_dAutoOffsetX = bg.m_dAutoOffsetY = 0;
  // In 8-bit mode the screen palette is reset from g_Palette and sent to the device when one
  // exists; FadeIn then fades toward g_Palette.
  if (g_nBpp == 8) {
    std::memcpy(g_ScreenPalette, g_Palette, sizeof g_Palette);
    if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, g_ScreenPalette);
  }
  // The stage's frame rate is in effect during play; HandOver sets it back to 60.
  g_SceneManager.m_nFps = stage.m_nFrameRate;

  hero.SetParent(nullptr);
  // Each NPC's first target is the hero, the only player.
  for (cNpc& npc : g_lstNpc) {
    npc.SetParent(nullptr);
    npc.m_vecTarget[0] = &hero;
  }
  // Fired after every character is placed, filed and targeted, so stage-start flows see the whole
  // stage.
  FireStageStart();
  m_bShowStatus = stage.m_bStatusPanel;
  DDSetVirBackBuffer(0);
  ECLogPrintf("Out SetStage");
  m_bStageReady = true;
}

// Trigger 21 of every character before the first frame; a character it leaves vanished or without
// hit points is gone before play starts.
void cStageScene::FireStageStart() {
  // With the compatibility flag set, every NPC fires and appearance is only updated afterwards.
  // Without it, appearance is updated first and only characters that have appeared fire.
  const bool bAll = g_SystemData.m_bCompat697 != 0;
  if (!bAll) UpdateAppearance();
  cPlayer& hero = g_vPlayer.front();
  // The hero fires first and is never removed here, whatever its state.
  FireTrigger(hero, TRIGGER_STAGE_START);
  for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) {
    if (!bAll && !it->m_bAppeared) {
      ++it;
      continue;
    }
    FireTrigger(*it, TRIGGER_STAGE_START);
    if (it->m_bVanish) {
      // EraseNpc returns the next position, so the loop goes on without skipping or reusing a
      // removed node.
      it = EraseNpc(g_lstNpc, it);
    } else if (it->m_nHp <= 0) {
      // Its defeat runs (death flows, score, carried item); a clear it brings is kept for the
      // state the set-up hands over to.
      if (HandleDeath(*it) == RESULT_CLEAR) m_bSetupCleared = 1;
      it = EraseNpc(g_lstNpc, it);
    } else {
      ++it;
    }
  }
  // Appearance is updated once more after the removals, in both modes.
  UpdateAppearance();
}

// Resets the save data and scene counters for a fresh play of the scene, before the first
// SetStage.
void cStageScene::ResetPlay() {
  cSaveData& save = g_SaveData;
  // Outside replay, a numbered play writes m_nNumber2 into the common variable at index
  // m_nNumber1.
  if (!ReplayMode() && save.m_bNumbered) VecAt(save.m_vecCommonVar, save.m_nNumber1) = save.m_nNumber2;
  save.m_nLife = save.m_nLifeStart;
  save.m_nScore = save.m_nGameScore = 0;
  save.m_nSumRestTime = save.m_nSumClearTime = save.m_nSumRestHp = save.m_nSumRestSp = 0;
  save.m_bNextStart = 0;
  m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0;
  m_nStep = m_nCounter = m_nCounter2 = m_bButtonLatch = m_nTime = m_bRankEntered = 0;
  // During replay playback the replay being played is kept; otherwise both the current and the
  // last replay are cleared.
  if (!ReplayMode()) {
    g_Replay.Clear();
    g_ReplayLast.Clear();
  }
  // Editor test play always starts at part 1.
  if (g_bTestPlay) save.m_nPart = 1;
  LoadPlayRanking();
}
