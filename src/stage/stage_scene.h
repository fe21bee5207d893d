// The stage-play scene (scene kind 4): the states of a stage from its fade-in to its fade-out, the
// play frame that runs the stage's rules, the stage-wide run-time state every rule reads, and the
// appearance test of blocks that the project records ask it.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "data/cond.h"
#include "data/menu_cmd.h"
#include "flow/effect_inst.h"
#include "flow/msg_window.h"
#include "flow/picture_inst.h"
#include "flow/scr_effect_inst.h"
#include "host/wintypes.h"
#include "base/scene.h"
#include "stage/contact_pairs.h"
#include "stage/npc_lookahead.h"
#include "stage/obj_records.h"
#include "stage/pause_wait.h"
#include "stage/screen_color.h"
#include "stage/scroll.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cEdShot;
class cChara;
class cFlowRun;
class cFlowRunCmd;
class cGameObject;
class cItem;
class cNpc;
class cPlayer;
class cShot;
struct DDSURFACEDATA;

class cStageScene : public cScene {
 public:
  static constexpr int FACTIONS = 8;
  static constexpr int STAGE_VARS = 1000;
  static constexpr int PLAY_TIME_MAX = 599999;  // 99 min 59.99 s in 1/100 s

  enum eSTATE {
    STATE_FADEIN = 0,
    STATE_INTRO = 1,
    STATE_PLAY = 2,
    STATE_PAUSE = 3,
    STATE_CLEAR = 4,
    STATE_CONTINUE = 5,
    STATE_GAMEOVER = 6,
    STATE_FADEOUT = 7,
    STATE_COUNT = 8,
  };
  // What a rule of the play frame answers: go on, the stage is cleared, the hero is lost.
  enum eRESULT { RESULT_GO = 0, RESULT_CLEAR = 1, RESULT_LOST = 2 };

  cStageScene();
  ~cStageScene() override;

  // One frame: the scene's set-up on its first frame, then the handler of the state.
  void Update() override;
  // The set-up of the scene when it is entered: the surfaces, then the stage.
  void Enter() override { Init(); }
  void Init();
  void FadeIn() override;
  void Intro();
  void Play();
  void PauseMenu();
  void ClearResult();
  void ContinuePrompt();
  void GameOver();
  void FadeOut() override;

  // Builds the stage from the stage record; bLoadStage restores the record from its start snapshot
  // first, bStartBgm asks for the music even when its number already plays.
  void SetStage(int bLoadStage, int bStartBgm);
  // The reset before the first set-up of a stage entered from another scene.
  void ResetPlay();
  // Takes a life: 1 when play may go on, 0 when none was left.
  int UseLife(class cSaveData& save);
  // Draws one frame of the stage. bPlaying: drawn by play; bPaused: objects, effects and the tone
  // stand still; bAlarm: the time may sound its alarm; bHint: the hint line of test plays.
  void Draw(int bPlaying, int bPaused, int bAlarm, int bHint);
  // The time limit's figures, and the alarm of its last seconds.
  void DrawTime(DDSURFACEDATA* lpDstSD, int bAlarm);
  // The hero, and the decision that follows its death once the death display is over.
  void DrawPlayer(int bPaused);

  // The play rules the states call.
  int CheckPauseKey();
  void CountPlayTime();
  int CountDownTime(int nDelta);
  // Which objects take part and are in view. Without bActivity the characters' activity is left to
  // the caller, which sets it (cNpc::UpdateActivity) before anything reads it; without bNpcs the
  // caller walks the characters altogether. The general walks always do both.
  void UpdateAppearance(bool bActivity = true, bool bNpcs = true);
  // A character's part of the appearance: whether it takes part and is in view, and its range test.
  void UpdateNpcAppearance(cNpc& npc);
  // Whether some character has conditions or an activation group (read again when the list has
  // changed: a character's definition does not change).
  bool NpcsHaveCondsOrGroups();
  // Whether some character has a distance condition, of its own or in a flow (the characters'
  // part read again when the list has changed).
  bool CharasHaveDistanceConds();
  // Fires a trigger of a character: the flows of that trigger that pass their checks start.
  void FireTrigger(cChara& chara, int nTrigger);

  // 1 when the block has no conditions, or when it latches and its cell has met them once;
  // otherwise its list is evaluated for the first player, and a list that holds latches the cell.
  BOOL CheckBlockCond(cEdBlock& block);
  // 1 when the list holds under its mode: 0 every condition (an empty list holds), 1 at least one.
  BOOL CheckCondList(std::vector<cEdCond>& vecCond, int nMode, cChara* pSubject);
  // The flow's list with the character as subject; a list that holds latches the running flow.
  BOOL CheckFlowCond(cFlowRun& run, cChara* pChara);
  // One condition for a subject; play's condition kinds answer here. A status condition keeps the
  // value it compared with in the record.
  virtual BOOL TestCond(cEdCond& cond, cChara* pSubject);
  // The first player, the subject of block conditions (none until play has set it up).
  virtual cChara* FirstPlayer();

  // Whether the last set-up built a whole stage. Until it has, every state only clears the frame
  // and waits for the close that the failure asked for.
  bool StageReady() const { return m_bStageReady; }

  int m_nState = -1;  // -1 until the scene's set-up has run
  int m_nStep = 0;
  int m_nSavedState = 0;
  int m_nSavedStep = 0;
  int m_nStageEnd = 0;  // pending end of the stage: 0 none, 1 cleared, 2 hero lost
  std::list<cShot> m_lstShot;
  std::vector<std::list<cChara*>> m_vecCharaByFaction;
  std::vector<std::list<cShot*>> m_vecShotByFaction;
  // Set by the main window (UI thread) when the window is closed while the pause thread runs.
  std::atomic<int> m_bQuit{0};
  cChara* m_pCurChara = nullptr;
  cFlowRun* m_pCurFlowRun = nullptr;
  cFlowRunCmd* m_pCurFlowCmd = nullptr;
  int m_bItemMsgOpen = 0;
  int m_nPlayers = 1;
  int m_nSubStep = 0;
  int m_nSubStepCount = 0;
  std::vector<int> m_vecContactStep;
  int m_nTime = 0;        // seconds left, 0..999
  int m_bNoTimeLimit = 0;
  int m_nPlayFrames = 0;
  int m_nPlayTime = 0;    // 1/100 s
  int m_nCounter = 0;
  int m_nCounter2 = 0;
  int m_nSeed = 0;
  int m_bButtonLatch = 0;
  int m_bHpCheck = 0;
  std::vector<int> m_vecStageVar;
  std::vector<uint8_t> m_vecSubStepFlag;
  int m_nNextCharaId = 0;
  int m_nNextItemId = 0;
  int m_nNextShotId = 0;
  int m_bEraseChara = 0;
  int m_bEraseBlockChara = 0;
  int m_bEraseItem = 0;
  std::vector<int> m_vecOnceCell;
  int m_nFrame = 0;
  int m_nNextPart = 0;
  std::string m_strNextStage;
  int m_bNewRecord = 0;
  std::vector<int> m_vecRank;
  std::vector<int> m_vecResult;
  std::string m_strRankName;
  int m_bRankEntered = 0;
  int m_bShowStatus = 0;
  int m_bContactRunning = 0;
  // 1: the contact pass walks every pair of its lists (the general walk, kept as the reference that
  // the grids are held to) instead of searching the grids.
  int m_bGeneralContacts = 0;
  // 1: the sub-step walks the characters once per pass and draws every depth layer over the whole
  // list, and walks the characters for distance displays even when none has a distance condition
  // (the general walks, kept as the reference that the joined walks are held to).
  int m_bGeneralSteps = 0;
  std::vector<cCmd> m_vecPauseCmd;
  int m_nMeasuredFps = 0;  // frames of the last whole second, written by the frame step

  // (character id, trigger) of the triggers but the always-trigger 0 fired, in order (the newest
  // FIRED_TRIGGER_KEEP at least).
  std::vector<std::pair<int, int>> m_vecFiredTrigger;
  static constexpr size_t FIRED_TRIGGER_KEEP = 4096;

 private:
  using STATEFN = void (cStageScene::*)();
  STATEFN m_apfnState[STATE_COUNT];
  bool m_bStageReady = false;
  bool m_bSeeded = false;  // m_nSeed holds the seed of an attempt of this scene

  // Play frame pieces.
  int RunSubSteps();
  int StepHero(cPlayer& hero);
  int MoveHero(cPlayer& hero);
  int MoveNpcs(bool bBlockCharas);
  // Characters (that have appeared and live), block characters and items beyond their erase
  // areas go (stage/erase_areas.cpp).
  void EraseOutsideAreas();
  const char* CollideHeroWithBlockCharas(cPlayer& hero);
  static bool IsCrushed(const cChara& chara);
  void HeroLost();
  void StageCleared();
  // Trigger 21 of every character, and the removal of those it leaves vanished or without HP.
  void FireStageStart();
  // Pause menu and continue prompt: one-shot buttons, and the cursor over nRows rows of 16 pixels
  // with its left edge x at layout point nPoint (which takes that x); returns the buttons.
  int MenuInput(int nPoint, int x, int nRows);
  // The small menu cursor at the cursor position.
  void DrawMenuCursor();
  // The hand-over once the fade-out has ended.
  void HandOver();

 public:
  // ---- Scroll axes, object geometry helpers and character searches
  // (stage/scene_geometry.cpp, stage/chara_search.cpp)
  cScroll m_ScrollX;
  cScroll m_ScrollY;

  // Knock-back velocity per sub-step from an impact -20..20 in the direction (dX, dY); an impact
  // of 0 leaves both outputs as they are.
  static void ImpactToVelocity(double& dVX, double& dVY, int nImpact, double dX, double dY);
  // Speed and acceleration of wave motion at the phase, which then advances by dStep.
  static double WaveSpeed(double dAmp, double dSpeed, double& dPhase, double dStep, double dBase);
  static double WaveAccel(double dAmp, double dSpeed, double& dPhase, double dStep, double dBase);
  // A per-second value per sub-step.
  static double PerSecToStep(double dValue);
  // The span [low, high] of a side-span test on one axis.
  static void CalcSideSpan(int& nLow, int& nHigh, int nStart, int nSize, int nBefore, int nAfter, BOOL bOwn);
  // The first living character of the list that passes the filters.
  static cChara* FindCharaInList(std::list<cChara*>& lst, const CHARAFILTER& filter);
  // The newest referrer in slot nSlot (4: a child) of the faction (unless bAnyFaction) that
  // passes the filters.
  static cChara* FindChildChara(std::vector<TARGETREF>& vecRef, int nSlot, int nFaction, BOOL bAnyFaction,
                                const CHARAFILTER& filter);
  // The present living character nearest to (x, y) by drawn centre (sum of axis distances; the
  // earlier one wins a tie). Kind 0 prefers on-screen characters, 1 takes any, 2 on-screen only.
  static cChara* FindNearestChara(int nX, int nY, std::list<cChara*>& lst, int nKind, const CHARAFILTER& filter);
  // Shot homing: kind 2 when only on-screen targets count, else 0; invincible-2 characters left out.
  static cChara* FindNearestCharaDefault(int nX, int nY, std::list<cChara*>& lst, BOOL bOnScreenOnly);
  // The system surface to draw shots from: in DirectDraw mode the mirrored copy 18 further on
  // stands in when the sheet has no surface (or is preferred when it has one).
  static int PickShotSheet(int nIndex, BOOL bPreferAlternative);

  // ---- Contact, defeat and death (stage/contact_pass.cpp, stage/stage_death.cpp). Results as the
  // play frame's: RESULT_GO, RESULT_CLEAR, RESULT_LOST.
  // Who touches whom in one sub-step: body attacks between characters of different factions.
  int ContactPass();
  // The death of a character out of HP: 2 for a player-operated one; a computer one not yet dead
  // dies, 1 when that ends the stage.
  int CheckDeath(cChara& chara);
  // CheckDeath, then the stage cleared (1) or the hero lost (2).
  int HandleDeath(cChara& chara);
  // Removes vanished characters and hands those out of HP to their death; 1 when the frame ends.
  int SweepHp();
  // A defeated character of the list: its death, then removal, or its death display kept (with
  // the defeat sound, unless bSoundPlayed) when the death effect is on; it advances past the
  // character. The death's result.
  int DefeatNpc(std::list<cNpc>::iterator& it, bool bSoundPlayed = false);

  // ---- What the expression language reads and writes (flow/code_eval.cpp)
  // Rebuilds the hero's sight mask (system surfaces 65 and 66) from its sight radius when its sight
  // has a shape; a hero who sees everything has no mask to draw. The set-up makes the first one.
  virtual void RebuildSightMask();
  // Sets the scroll axis (0 horizontal, 1 vertical) to auto-scroll again from the stage's
  // auto-scroll switch and speed of that axis.
  void RearmAutoScroll(int nAxis);

  // ---- Block collision (stage/block_collision.cpp, stage/block_edges.cpp). Every test answers 0
  // (go on) or 2 (the character must die).
  // The strongest cell along a vertical (x0 = x1) or horizontal (y0 = y1) edge of the body,
  // sampled every base size - 1 pixels; 0 for any other edge or a negative size.
  int FindEdgeCell(const cChara& chara, int x0, int y0, int x1, int y1) const;
  // The strongest cell under a player's feet, the middle one preferred on equal hit types.
  int FindFootCell(const cChara& chara) const;
  // The strongest of the four corner cells of a tile rectangle.
  int FindCornerCell(int nLeft, int nTop, int nRight, int nBottom, int nFaction) const;
  int HitBlockLeft(cChara& chara);
  int HitBlockRight(cChara& chara);
  int HitBlockCeiling(cChara& chara);
  int HitBlockFloor(cChara& chara);
  int CollideBlocksX(cChara& chara);
  int CollideBlocksY(cChara& chara);
  int RecheckBlocksX(cChara& chara);
  int CheckFloorAndCeiling(cChara& chara);
  // The hero held inside the view while an axis auto-scrolls or the hero flies.
  void LimitToScreenX(cPlayer& hero);
  int LimitToScreenY(cPlayer& hero);
  // 1 when the object overlaps a cell solid for it or a present block character.
  int IsInBlock(const cGameObject& obj) const;
  static int OverlapsBlockChara(const cGameObject& obj, std::list<cNpc>& lst);

  // ---- Spawning (stage/spawn.cpp)
  // The copies of a placed character, each kept when it lies inside the stage.
  void SpawnPlacedChara(std::list<cNpc>& lst, int nColumn, int nRow, int& nCounter, const cEdChara& def,
                        const cItem* pItem);
  void SpawnPlacedItem(std::list<cItem>& lst, int nColumn, int nRow, int& nCounter, const cEdItem& def);
  // The copies of a summoned character whose 32 x 32 cell starts at (x, y); a copy that would
  // start inside a block is dropped without taking a serial.
  void SpawnSummonedChara(std::list<cNpc>& lst, double dX, double dY, int nFaction, int nDir, const cEdShot& shot,
                          const cEdChara& def, int& nCounter, cChara* pSummoner);
  // Places, erases or toggles the block cell nearest to (x, y) by the summon's block mode.
  int SummonBlock(double dX, double dY, const cEdShot& shot, const cEdBlock& block);
  // 1 when a character standing in the summoned cell refuses it; every character in it gets a
  // grace of 2 sub-steps against crushing either way.
  int CheckSummonOverlap(int nIndex, int nColumn, int nRow, const cEdShot& shot);

  // ---- Condition lists of their owners, the block effects and block items (stage/cond_list.cpp,
  // stage/block_effect.cpp, stage/block_item.cpp)
  // 1 when an owner's list holds: at once when it has none, or when it latches (bLatch) and its
  // latch is set; else the list is evaluated for the subject and, when it holds, latches (an owner
  // without a latch, pLatch null, is evaluated every time).
  BOOL CheckLatchedList(std::vector<cEdCond>& vecCond, int nMode, int bLatch, uint8_t* pLatch,
                        cChara* pSubject);
  // The character's own list, for itself.
  BOOL CheckCharaCond(cChara& chara);
  // The item's list, for the first player.
  BOOL CheckItemCond(cItem& item);
  // The effect of the block under the hero's feet, armed for one frame at each touch, and the
  // running effect's push or speed factor on this sub-step. Always 0.
  int ApplyBlockEffect(cPlayer& hero);
  // The item of the block under the hero, given once per second of standing and again at once on
  // another cell or after leaving the ground: 0 go on, 1 stage cleared, 2 hero lost.
  int ApplyBlockItem(cPlayer& hero);
  // Keeps a hero that stands on the ground pressed to it.
  void PullToGround(cPlayer& hero);
  // A rule's result answered in the play frame: a clear or a lost hero ends the frame with it;
  // RESULT_GO goes on.
  int EndOnResult(int nResult);

  // ---- Shots in play (stage/shot_step.cpp, stage/contact_shots.cpp)
  // One sub-step of every shot and sword: its motion, the erase areas, the blocks.
  void StepShots();
  // Shots and swords against characters of other factions; then the shots that were set to
  // vanish go. Results as the contact pass gives them.
  int ShotContacts();
  // Shots of different factions that meet: the loser of each collision is removed.
  void ShotsAgainstShots();
  // Removes the shot of the list at that address (nothing when it is not there): at once when
  // AddShot filed it there, else after a search of the list.
  void RemoveShotAt(const cShot* pShot);

  // ---- Stage drawing (stage/stage_draw*.cpp, stage/screen_color.cpp, stage/shot_cells.cpp)
  // A frame drawn by a loop that holds the game thread mid-frame (a modal wait): as Draw, but a
  // dead character whose display has ended stays in its lists until the game thread's own
  // handlers draw it, since the held frame may still point at it.
  void DrawHeld(int bPlaying, int bPaused, int bAlarm, int bHint);
  // Auto-scrolling background layers move once per drawn frame, except in the pause menu.
  void ScrollBackgrounds();
  // The shown layers of a pass (bFront 0 behind the objects, 1 in front), tiled over the view; the
  // back pass fills the view with colour 16 when it drew no layer.
  void DrawBackgrounds(DDSURFACEDATA* lpDstSD, int bFront);
  // The visible cells of the map in view whose front-layer byte is bFront.
  void DrawBlocks(DDSURFACEDATA* lpDstSD, int bFront);
  // A character of the list: 1 when it is dead and its display has ended (it must go).
  int DrawChara(cNpc& npc, int bPaused);
  // The status panel: scores, HP and SP bars, lives.
  void DrawStatus(DDSURFACEDATA* lpDstSD);
  // The colour tone over the frame.
  void DrawScreenColor(int bPaused);
  // Puts the 16 x 16 shot cells, centred in 32 x 32 cells, on the two shot cell sheets.
  void BuildShotCellSheets();
  // The stage's own picture sets (dedicated character bitmaps, sword images, effect images), each
  // released and built again from its database rows.
  void LoadCharaSpBitmaps();
  void LoadSwordImages();
  void LoadEffectImages();
  // The file of the next part of a numbered series (the newest stored version): 1 with its path in
  // strName, else 0 with strName empty.
  BOOL MakeNextStageName(std::string& strName, int nPart);
  // 1 when the series has no next part to play.
  BOOL IsLastPart(int nPart);
  // The ranking of the stage about to be played, when this play ranks: its results are ranked
  // against it, and it is the table the ranking entry saves back.
  void LoadPlayRanking();
  // Enters the cleared stage's results into its ranking (once a clear) and saves the ranking file.
  void EnterRanking();
  // The scene kind that follows a clear, with the progress of the clear saved for it.
  int DecideNextScene();

  cScreenColor m_ScreenColor;
  int m_bHeldDraw = 0;  // the frame being drawn is a modal wait's

  // ---- A stage ended by its own set-up (stage/stage_setup.cpp)
  // The stage-start flows left a character defeated whose death cleared the stage.
  int m_bSetupCleared = 0;
  // The state a set-up hands over to: the intro, or the clear it already reached.
  int StateAfterSetup() const { return m_bSetupCleared ? STATE_CLEAR : STATE_INTRO; }

  // ---- Effects, pictures and the screen effect (stage/stage_effects.cpp, stage/scr_effect*.cpp)
  // Effects on the stage, pictures on show (one entry each in g_lstPictureSurface and
  // g_lstPictureSurfInfo, same order) and the running screen effect.
  std::list<cEffectInst> m_lstEffect;
  std::list<cPictureInst> m_lstPicture;
  cScrEffectInst m_ScrEffect;
  // A hit effect at the overlap of two rectangles (nothing for effect 0).
  void AddHitEffect(int nEffect, const DRECT& rcA, const DRECT& rcB, int nFactor);
  // The pictures of one layer (0 behind the blocks, 1 in front of everything); a timed picture
  // whose time is over goes with its surface.
  void DrawPictures(DDSURFACEDATA* lpDstSD, int nLayer, int bPaused);
  // Every effect in list order; finished ones go.
  void DrawEffects(DDSURFACEDATA* lpDstSD, int bPaused);
  // The running screen effect reworks the frame drawn so far; an ended one stops.
  void DrawScrEffect(int bPaused);
  // Every picture goes with its surface.
  void ReleasePictures();

  // ---- Modal waits and message windows (stage/modal_wait.cpp, stage/msg_windows.cpp)
  // What the next modal wait waits for; the pause thread counts its delay and frames down.
  PAUSEWAIT m_PauseWait;
  // The windows in front of the play, drawn in list order.
  std::list<cMsgWindow> m_lstMsgWindow;
  // Holds the game thread on m_PauseWait: the pause thread draws and presents the held frame until
  // the wait ends; bPostStart posts the start message to it first. 1 after the wait; 0 when the
  // pause thread could not be started (a report line is written and the game goes on at once).
  // The caller adds what the wait shows before and removes it after, on the game thread.
  int RunModalWait(int bPostStart);
  // Holds the game thread while the ranking thread shows the ranking after a clear, until the
  // player closes it: 1 after it, 0 when the ranking thread could not be started (reported).
  int RunRankingDisplay();
  // Each window drawn on the back buffer; those that finish are removed.
  void DrawMsgWindows(int bPaused);
  // Removes the window at that address, releasing its surface; nothing when it is already gone.
  void RemoveMsgWindow(const cMsgWindow* pWindow);
  // Every window removed and the window surfaces released.
  void ClearMsgWindows();

  // ---- Block characters as solid bodies (stage/block_chara_pass.cpp, stage/block_chara_query.cpp)
  // One character against every block character: pushes, landing, head bumps and the crush. 0, or
  // 2 when it is crushed or (contact mode 2) touched one.
  int CollideBlockCharas(cChara& chara);
  // Pushes out along one axis only (bVertical 1: top and bottom lines, 0: left and right).
  void PushOutOtherAxis(cChara& chara, int bVertical);
  // 1 when the ridden block character still lies within 5 pixels under the feet.
  int IsOnPlatform(const cChara& chara);
  // The first block character within 5 pixels under the feet, or null.
  cNpc* FindPlatformBelow(const cChara& chara);
  // 1 when each corner of the body, or of rc, lies inside some block character.
  int IsCrushedByBlockCharas(const cChara& chara, const DRECT& rc);
  // 1 when the rectangle overlaps a block character other than the one of id nExceptId.
  int OverlapsOtherBlockChara(const cChara& chara, const DRECT& rc, int nExceptId);
  // The block characters of g_lstNpc in list order (those whose definition makes them one; the
  // callers test presence and life), gathered again whenever the list has changed.
  const std::vector<cNpc*>& BlockCharas();
  // The characters' addresses for the lookahead of walks over the list (noted again after edits).
  const NPCADDRESSES& NpcAddresses();
  // The carry of a character that rides a block character (a flying one is never carried). 0.
  int RidePlatform(cChara& rider);
  // ---- Pickups and the end of a cleared stage (stage/item_pickup.cpp, stage/stage_clear.cpp)
  // The items the hero touches this sub-step: 0 go on, 1 stage cleared, 2 hero lost.
  int PickUpItems(cPlayer& hero);
  // The clear: its sound, the tally, and the results and ranks the clear result shows.
  void ClearStage();
  // Adds the stage's figures to the play's totals and grants the extra lives the score earned,
  // each with its sound and its hold.
  void TallyStage();
  // Starts a character's flows of a trigger with a partner, noted as FireTrigger notes it.
  void StartTriggerWith(cChara& chara, int nTrigger, cChara& partner);

 private:
  int CollideBlockCharasWalking(cChara& chara);
  std::vector<cNpc*> m_vecBlockChara;
  uint64_t m_nBlockCharaEdits = ~uint64_t{0};
  size_t m_nBlockCharaCount = 0;

 public:

 private:
  void DrawDepthLayer(int nLayer, bool bAllLayers, int bPaused);
  // The depth layers the characters were in at the first layer's walk of a draw (bit per layer),
  // with the list's edit count and size then.
  uint32_t m_nNpcLayers = 0;
  uint64_t m_nNpcLayerEdits = UINT64_MAX;
  size_t m_nNpcLayerCount = 0;
  uint32_t m_nShotLayers = 0;  // the same for the shots
  uint64_t m_nShotLayerEdits = UINT64_MAX;
  size_t m_nShotLayerCount = 0;
  bool m_bNpcCondsOrGroups = true;
  uint64_t m_nNpcSummaryEdits = UINT64_MAX;
  size_t m_nNpcSummaryCount = 0;
  bool m_bNpcDistanceConds = true;
  uint64_t m_nDistanceSummaryEdits = UINT64_MAX;
  size_t m_nDistanceSummaryCount = 0;
  NPCADDRESSES m_NpcAddresses;
  void DrawHint();
  // The walks of ShotContacts over the shots of every faction and the characters of every other:
  // every pair (the general walk), or those the grids find. False, with the result, when a hit
  // ends the pass.
  bool ShotsHitCharasGeneral(size_t nFactions, int& nResult);
  bool ShotsHitCharas(size_t nFactions, int& nResult);
  // The grid of faction j's shot boxes (those canBeHit takes) and, from the same walk, its bodies'.
  void GatherCharaGrids(size_t j, bool (*canBeHit)(const cChara&), const DRECT& (*shotBox)(const cChara&));

  // Per faction, as the contact pass reads them: the bodies of the characters that touch, the shot
  // boxes of those that shots can hit, and the shots. Kept between passes; a grid is read again
  // when it is not of the present generation, which each pass starts anew, and so does each death
  // or item that may have moved anything.
  std::vector<cContactGrid<cChara>> m_vecBodyGrid;
  std::vector<cContactGrid<cChara>> m_vecShotBoxGrid;
  std::vector<cContactGrid<cShot>> m_vecShotGrid;
  cContactGrid<cShot> m_ShotRows;  // the shots of faction m_nShotRowsFaction that hit characters
  size_t m_nShotRowsFaction = 0;
  std::vector<uint8_t> m_vecShotTakesPart;  // per faction: a shot of it takes part in shot collisions
  uint64_t m_nContactGen = 0;
};

// Releases the stage's dedicated character, sword and effect pictures and empties their lists.
void ReleaseStagePictures();

// (Re)creates the hero's sight mask (and, for round shapes, its circle stencil): the view is
// covered with colour 16 except a window of the hero's sight radius.
void CreateSightSurface(DDSURFACEDATA* lpMaskSD, DDSURFACEDATA* lpStencilSD);

// A summoned item whose 32 x 32 cell starts at (x, y), kept when it lies inside the stage.
void SpawnSummonedItem(std::list<cItem>& lst, double dX, double dY, const cEdShot& shot, const cEdItem& def,
                       int& nCounter);

// The stage-play scene while it exists (the scene manager keeps it here too).
extern cStageScene* g_lpStageScene;

// Points of the stage's screens: 0 the pause menu, 1 the continue prompt, 2 the ranking table.
struct STAGEPOINT {
  int x;
  int y;
};
extern STAGEPOINT g_StageLayout[3];
