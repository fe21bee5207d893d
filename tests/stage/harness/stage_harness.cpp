#include "stage/harness/stage_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/dialog_request.h"
#include "base/failure_close.h"
#include "base/globals.h"
#include "base/path_table.h"
#include "base/record.h"
#include "base/report_log.h"
#include "base/sys_ini.h"
#include "base/thread.h"
#include "base/user_messages.h"
#include "base/util.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/database_limits.h"
#include "data/option_data.h"
#include "data/palette_ref.h"
#include "data/play_start.h"
#include "data/ref_limits.h"
#include "data/save_data.h"
#include "data/stage_file.h"
#include "data/system_data.h"
#include "demo/demo_project.h"
#include "flow/chara_effect_inst.h"
#include "flow/scr_effect_inst.h"
#include "host/d3d9/soft_d3d9.h"
#include "host/ddraw/soft_ddraw7.h"
#include "host/dialog/dlg_api.h"
#include "host/dialog/dlg_input.h"
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/gdi/glyphs.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "host/present/display.h"
#include "host/present/png_writer.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/font.h"
#include "platform/graphics/frame_steps.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/input.h"
#include "platform/input/key_config.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/startup.h"
#include "stage/palette_anim.h"
#include "stage/block_cell.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/replay.h"
#include "stage/replay_link.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

namespace qmstage {

namespace {

StageHarness* s_pHarness = nullptr;
// What the harness connects as start-up does, as it was before: given back when the harness ends.
REFLIMITS s_savedLimits;
REPLAYLINK s_savedLink;
// A run ends, failing, once this many frame steps in a row have shown nothing.
constexpr int MAX_UNSHOWN_FRAMES = 600;
constexpr const char* STAGE_FILE = "data\\stg4\\test.stg4";
constexpr const char* DEBUG_LOG = "EC_Game.txt";

// What the main window is asked, noted for the trace; dialog requests go to the test.
std::vector<int>* s_pSound = nullptr;
std::vector<int>* s_pMusic = nullptr;
int* s_pCloses = nullptr;
std::function<void(UINT, WPARAM)>* s_pDialog = nullptr;

// The main window's frame: a pop-up with a caption and a system menu.
constexpr DWORD MAIN_WINDOW_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;

LRESULT HarnessProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_GAME_PLAYSE:
      if (s_pSound) s_pSound->push_back(static_cast<int>(wParam));
      return 0;
    case WM_GAME_PLAYBGM:
      if (wParam == 4) {
        g_SaveData.m_nStageBgm = static_cast<int32_t>(lParam);
        if (s_pMusic) s_pMusic->push_back(static_cast<int>(lParam));
      }
      return 0;
    case WM_CLOSE:
      if (s_pCloses) ++*s_pCloses;
      return 0;
    case WM_MOVE:  // where the window's client area now lies, as the main window keeps it
      return cMainWnd::StaticWndProc(hWnd, uMsg, wParam, lParam);
    case WM_GAME_NAMEINPUT:
    case WM_GAME_OPENSTAGE:
    case WM_GAME_OPENREPLAY:
    case WM_GAME_SAVEREPLAY:
      if (uMsg == WM_GAME_SAVEREPLAY && s_pHarness) s_pHarness->NoteReplaySave();
      if (s_pDialog && *s_pDialog) (*s_pDialog)(uMsg, wParam);
      g_bNameInputDone = 1;
      g_bFileDlgDone = 1;
      return 0;
    default: return 0;
  }
}

int KeyCode(const std::string& str) {
  static const std::map<std::string, int> s_map = {
      {"L", VK_LEFT}, {"R", VK_RIGHT}, {"U", VK_UP},  {"D", VK_DOWN}, {"Z", 'Z'},     {"X", 'X'},
      {"C", 'C'},     {"V", 'V'},      {"A", 'A'},    {"S", 'S'},     {"F", 'F'},
      {"B1", 'Z'},    {"B2", 'X'},     {"B3", 'C'},   {"B4", 'V'},    {"B5", 'A'},    {"B6", 'S'},
      {"B7", 'D'},    {"B8", 'F'},     {"Space", VK_SPACE}, {"F1", VK_F1}, {"F2", VK_F2}, {"F3", VK_F3}};
  auto it = s_map.find(str);
  return it == s_map.end() ? 0 : it->second;
}

// Whether the held wait that runs ends only on a key: a wait for the confirm button, or the
// ranking display.
bool WaitNeedsAKey() {
  if (thRanking.HasThread()) return true;
  const cStageScene* p = g_lpStageScene;
  return p && p->m_PauseWait.bWaitButton;
}

const std::vector<int>& AllKeys() {
  static const std::vector<int> s_v = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F',
                                       VK_SPACE, VK_F1, VK_F2, VK_F3};
  return s_v;
}

// FNV-1a over the values fed to it.
class cHash {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
      m_n ^= b[i];
      m_n *= 0x100000001B3ull;
    }
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Real(double d) { Int(static_cast<int64_t>(std::bit_cast<uint64_t>(d))); }
  uint64_t Value() const { return m_n; }

 private:
  uint64_t m_n = 0xCBF29CE484222325ull;
};

void HashObject(cHash& h, const cGameObject& o) {
  h.Int(o.m_nId);
  h.Int(o.m_nLife);
  h.Int(o.m_nDir);
  h.Int(o.m_nFaction);
  for (double d : {o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom, o.m_dVX, o.m_dVY, o.m_dInertiaX, o.m_dInertiaY})
    h.Real(d);
  h.Int(o.m_nWidth);
  h.Int(o.m_nHeight);
  h.Int(o.m_bFlying);
  h.Int(o.m_bAppeared);
  h.Int(o.m_bInView);
  h.Int(o.m_byCondLatch);
}

// Effects, pictures and the character and screen effects: counters, positions and flags.
void HashCharaEffect(cHash& h, const cCharaEffectInst& e) {
  for (int v : {int{e.m_nEffect}, e.m_nMode, e.m_bLoop, e.m_bReversed, e.m_nWorkCounter, e.m_bWorkFlag}) h.Int(v);
  for (double d : {e.m_dCurrent, e.m_dElapsed}) h.Real(d);
}

void HashEffects(cHash& h, const cStageScene& s) {
  for (const cEffectInst& e : s.m_lstEffect) {
    for (int v : {int{e.m_nEffect}, e.m_nWidth, e.m_nHeight, e.m_bScaled, e.m_bRunWhilePaused, e.m_Anime.m_nPattern,
                  e.m_Anime.m_nStep, e.m_Anime.m_nCounter})
      h.Int(v);
    h.Real(e.m_dX);
    h.Real(e.m_dY);
  }
  for (const cPictureInst& p : s.m_lstPicture) {
    for (int v : {int{p.m_nPicture}, p.m_nWidth, p.m_nHeight, p.m_nLayer, p.m_nMode, p.m_nFrames, p.m_nScreenX,
                  p.m_nScreenY, p.m_nId})
      h.Int(v);
    h.Real(p.m_dX);
    h.Real(p.m_dY);
  }
  // An effect that has ended leaves its last values behind, unused until the next one starts from
  // its prepared state: they count only while one runs, so a restarted attempt hashes as a new one.
  const cScrEffectInst e = s.m_ScrEffect.m_nEffect != 0 ? s.m_ScrEffect : cScrEffectInst{};
  for (int v : {int{e.m_nEffect}, e.m_nMode, e.m_bLoop, e.m_bReversed, e.m_nWorkA, e.m_nWorkB, e.m_bTimeOnly}) h.Int(v);
  for (double d : {e.m_dCurrent, e.m_dWork2, e.m_dElapsed}) h.Real(d);
}

void HashChara(cHash& h, const cChara& c) {
  HashObject(h, c);
  for (int v : {c.m_bDead, c.m_nDeadFrames, c.m_bHitLeft, c.m_bHitRight, c.m_bHitTop, c.m_bHitBottom, c.m_nHp,
                c.m_nSp, c.m_nInvincible, c.m_bVanish, c.m_bAirborne, c.m_bJumping})
    h.Int(v);
  for (int v : c.m_vecVar) h.Int(v);
  for (const HITGUARD& g : c.m_lstHitGuard) {
    h.Int(g.nKey);
    h.Int(g.nSteps);
  }
  for (const GAUGEANIM* p : {&c.m_HpGauge, &c.m_SpGauge}) {
    h.Int(p->nFrames);
    h.Int(p->nBarWidth);
    h.Real(p->dChange);
  }
  HashCharaEffect(h, c.m_CharaEffect);
  for (const cFlowRun& run : c.m_vecFlowRun) {
    for (int v : {run.m_bActive, run.m_bPaused, run.m_nCmdIndex, run.m_nFrame}) h.Int(v);
    for (const cFlowRunCmd& cmd : run.m_vecCmd) h.Int(cmd.m_nRest);
  }
}

// A shot's own motion state, its counters and the characters it has hit.
void HashShot(cHash& h, const cShot& s) {
  HashObject(h, s);
  for (double d : {s.m_dShotVX, s.m_dShotVY, s.m_dSpeed, s.m_dAccel, s.m_dWavePhase}) h.Real(d);
  for (int v : {s.m_bShot, s.m_nRangeLeft, s.m_nLifeLeft, s.m_nStep, s.m_nFrame, s.m_nTurnStep, s.m_nHomingEnd,
                s.m_bMoveDone, s.m_bVanish, int{s.m_Def.m_nMoveType}})
    h.Int(v);
  for (int n : s.m_lstHitChara) h.Int(n);
}

// The effect of the blocks under the hero's feet.
void HashBlockEffect(cHash& h, const cPlayer& hero) {
  for (int v : {hero.m_bNoJump, hero.m_nBlockEffect, hero.m_nBlockEffectTime, hero.m_nBlockItemWait}) h.Int(v);
  h.Real(hero.m_dBlockEffectValue);
}

}  // namespace

uint64_t StageHarness::StateHash() {
  cHash h;
  h.Int(RandState());
  if (!g_Input.empty()) {
    const cInput& in = g_Input[0];
    for (int v : {int{in.m_wDir}, int{in.m_wButton}, in.m_nDirNum}) h.Int(v);
  }
  if (cStageScene* p = g_lpStageScene) {
    // The button latch is left out: it only shapes the input words, which a replay records. So is
    // the second banner's count, which stays at its end after the intro that a replay does not show.
    for (int v : {p->m_nState, p->m_nStep, p->m_nFrame, p->m_nCounter, p->m_nTime, p->m_nPlayFrames,
                  p->m_nPlayTime, p->m_nSubStepCount, p->m_nStageEnd, p->m_nSeed})
      h.Int(v);
    h.Real(p->m_ScrollX.m_dPos);
    h.Real(p->m_ScrollY.m_dPos);
    for (int v : p->m_vecStageVar) h.Int(v);
    HashEffects(h, *p);
    for (const cMsgWindow& w : p->m_lstMsgWindow)
      for (int v : {w.m_nKind, w.m_nRest, w.m_nWidth, w.m_nHeight, w.m_bLatched, w.m_nLatchX, w.m_nLatchY, w.m_nMsgId})
        h.Int(v);
  }
  for (const cPlayer& pl : g_vPlayer) HashChara(h, pl);
  for (const cPlayer& pl : g_vPlayer) HashBlockEffect(h, pl);
  for (const cNpc& npc : g_lstNpc) HashChara(h, npc);
  for (const cItem& it : g_lstItem) HashObject(h, it);
  if (cStageScene* p = g_lpStageScene)
    for (const cShot& s : p->m_lstShot) HashShot(h, s);
  for (const cBlockCell& cell : g_vBlockCell) {
    h.Int(cell.m_nCell);
    h.Int(cell.m_nHitType);
    h.Int(cell.m_byCondLatch);
  }
  const cSaveData& save = g_SaveData;
  h.Int(save.m_nScore);
  h.Int(save.m_nGameScore);
  h.Int(save.m_nLife);
  for (int v : save.m_vecCommonVar) h.Int(v);
  return h.Value();
}

StageHarness::StageHarness(eGlyphMode glyphs, eDRAW draw) {
  m_old = std::filesystem::current_path();
  char tmpl[] = "/tmp/qmstageXXXXXX";
  m_dir = ::mkdtemp(tmpl);
  demo::MakeDemoProject(m_dir.string());
  std::filesystem::current_path(m_dir);
  InvalidatePathCache();
  ReportCreate((m_dir / "Report_Game.txt").c_str());
  ResetFailureReason();
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  HostResetThreadQueue();
  HostResetShutdown();
  HostClearKeys();
  HostUseFakeClock(1000);
  ResetFrameTimers();
  SetGlyphMode(glyphs);
  SetMessageBoxResponder([this](const std::string& strText, const std::string&, UINT) {
    m_vecBox.push_back(Cp932ToUtf8(strText));
    return IDOK;
  });

  // The project, connected as start-up does it.
  s_savedLimits = RefLimits();
  s_savedLink = ReplayLink();
  ConnectDatabaseLimits();
  InstallPaletteRefLimits();
  RefLimits().fnFromEditor = [] { return g_bFromEditor != 0; };
  ConnectReplayLink();
  SetStageFileLoader([](std::string& strPath, BOOL bSearchNumbered) -> BOOL {
    return LoadStageFile(strPath.c_str(), bSearchNumbered, &g_EdStageStart, FALSE) ? TRUE : FALSE;
  });
  // The database with its animation sequences and the prepared effect states, as start-up has them.
  InitDatabase();
  InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
  g_SystemData.Load(g_astrPath[35]);
  // The project's System.ini, as start-up reads it (its glyph caches among the rest).
  SetSysIniDefaults(&g_SysIni, g_SystemData.m_vecIniKey);
  ReadSysIni("System.ini", &g_SysIni, g_SystemData.m_vecIniKey);
  LoadCommonPalette(g_astrPath[7].c_str());

  SoftD3D9Config() = SoftD3D9Settings{};
  SoftDDraw7Config() = SoftDDraw7Settings{};
  HostDesktop() = cDesktopMode{};
  if (draw == eDRAW::DirectDrawWindow) {
    InitDevice(DRAWMODE{false, 32, true});
  } else {
    InitDevice(DRAWMODE{true, 32, true});
  }

  s_pHarness = this;
  g_bAppActive = 1;  // as once the window is shown: the modal loops draw only then
  s_pSound = &m_vecSound;
  s_pMusic = &m_vecMusic;
  s_pCloses = &m_nCloses;
  s_pDialog = &m_fnDialog;
  if (!g_hWnd) g_hWnd = HostCreateWindowHandle(HarnessProc);
  ECLogSetup(1, DEBUG_LOG);
  g_KeyConfig.nKeyConfigMode = 0;
  for (cInput& in : g_Input) in.SetRepeat(18, 6);
  HostSetFrameSink([this](const cFrame& f) {
    if (m_bPixels) {
      m_vecLastPixels = f.vecPixels;
      m_nLastWidth = f.nWidth;
    }
    OnPresent();
  });
  SetSceneMaker(nullptr);
  DeleteAllScenes();
  g_SceneManager.m_bKeepScenes = 0;
  g_SceneManager.m_nFps = 60;
  g_SceneManager.m_nFadeTime = 10;
}

// The harness's main window for DirectDraw in a window: placed as the entry places the main
// window, taking part in the window functions (so it can be moved).
void StageHarness::MakeDrawWindow() {
  if (m_bDDWindow) return;
  if (g_hWnd) {
    HostForgetTopWindow(g_hWnd);
    HostDestroyWindowHandle(g_hWnd);
  }
  m_bDDWindow = true;
  g_hWnd = HostCreateWindowHandle(HarnessProc);
  g_MainWnd.m_hWnd = g_hWnd;
  g_MainWnd.SetCreateSize(640, 480, 100, 100, 640, 480, MAIN_WINDOW_STYLE, 0, 0, 0, 0, 0);
  HostRegisterTopWindow(g_hWnd, RECT{0, 0, g_MainWnd.m_rcOuter.cx, g_MainWnd.m_rcOuter.cy}, MAIN_WINDOW_STYLE);
  g_MainWnd.CenterOnDesktop();
}

// The device in a drawing mode, then the palette and colour key, the system surfaces and the
// fonts, as start-up makes them. Direct3D draws in a window that is never shown; DirectDraw in a
// window draws into the harness's window (a desktop of the same depth), presenting by blit;
// full-screen DirectDraw flips. The vertical blank the devices wait for passes at once.
void StageHarness::InitDevice(DRAWMODE mode) {
  m_mode = mode;
  g_bWindowModeCfg = mode.bWindow ? 1 : 0;
  if (!mode.bD3D && mode.bWindow) {
    MakeDrawWindow();
    HostDesktop().nBpp = mode.nBpp;
    DDInit(false, g_hWnd, 640, 480, mode.nBpp, 0, 1, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0);
  } else {
    DDInit(mode.bD3D, nullptr, 640, 480, mode.nBpp, 0, mode.bWindow ? 1 : 0, 1, 60, 0, g_SystemSD, g_SystemSDInfo,
           SYSTEM_SD_COUNT, 0);
    if (mode.bD3D) LinkSystemSurfaces();
  }
  // The vertical blank passes at once.
  HostVBlank().SetClock([this] { return m_qwBlankNow; },
                        [this](uint64_t t) { m_qwBlankNow = std::max(t, m_qwBlankNow); });
  // Whatever an earlier harness left, the palette and key are the ones start-up takes.
  std::fill(std::begin(g_Palette), std::end(g_Palette), PALETTEENTRY{});
  std::fill(std::begin(g_ScreenPalette), std::end(g_ScreenPalette), PALETTEENTRY{});
  g_dwTransmit = 0;
  SetPaletteAndKey(mode.nBpp);
  // At 8 bits the blend table of the palette the options choose, as start-up loads it.
  if (mode.nBpp == 8) LoadHbtPalette(g_OptionData.m_nPalette);
  if (!mode.bD3D) g_bDDBltPresent = mode.bWindow ? 1 : 0;
  DDLoadSurfaceTable(g_SystemSD, "\x01", 1);
  MakeStartUpFonts(g_SystemData);
}

void StageHarness::ReleaseDevice() {
  for (Font& f : g_Font) {
    f.Release();
    f.bIcon = f.bCenter = 0;
  }
  for (DDSURFACEDATA& sd : g_NumberSD) {
    DDReleaseSurface(&sd);
    sd = DDSURFACEDATA{};
  }
  DDReleaseSurfaceVec(g_vecMenuSD);
  g_vecMenuSD.clear();
  DDReleaseSurfaceList(Off_Msg);
  Off_Msg.clear();
  DDRelease();
  for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  g_bDDInit = 0;
  g_bDDInitOnce = 0;
  g_bDDBltPresent = 0;
  HostVBlank().SetClock({}, {});
}

void StageHarness::UseDrawMode(DRAWMODE mode) {
  ReleaseDevice();
  SoftDDraw7Config() = SoftDDraw7Settings{};
  SoftD3D9Config() = SoftD3D9Settings{};
  HostDesktop() = cDesktopMode{};
  InitDevice(mode);
}

StageHarness::~StageHarness() {
  DeleteAllScenes();
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = g_SceneManager.m_nPrevScene = 0;
  g_SceneManager.m_nPlayMode = g_SceneManager.m_nSaveKind = 0;
  g_SceneManager.m_nFps = 60;
  HostSetFrameSink({});
  ECLogSetup(0, DEBUG_LOG);
  ReleaseDevice();
  if (g_hWnd) {
    HostForgetTopWindow(g_hWnd);
    HostDestroyWindowHandle(g_hWnd);
  }
  g_hWnd = nullptr;
  g_MainWnd.m_hWnd = nullptr;
  s_pHarness = nullptr;
  g_bAppActive = 0;
  s_pSound = s_pMusic = nullptr;
  s_pCloses = nullptr;
  s_pDialog = nullptr;
  g_vPlayer.clear();
  g_lstNpc.clear();
  g_lstItem.clear();
  g_vBlockCell.clear();
  g_EdStage = cEdStage();
  g_EdStageStart = cEdStage();
  g_SaveData = cSaveData();
  g_Replay.Clear();
  g_ReplayLast.Clear();
  g_bTestPlay = g_bFromEditor = 0;
  g_SysIni = SYSINI{};
  g_bWindowModeCfg = 0;
  HostDesktop() = cDesktopMode{};
  g_Database = cDatabase();
  g_CommonPalette = cEdPalette();
  g_SystemData = cSystemData();
  RefLimits() = s_savedLimits;
  ReplayLink() = s_savedLink;
  SetStageFileLoader(nullptr);
  HostClearKeys();
  HostResetThreadQueue();
  ResetFrameTimers();
  HostUseRealClock();
  SetGlyphMode(eGlyphMode::FreeType);
  SetMessageBoxResponder({});
  std::error_code ec;
  std::filesystem::current_path(m_old, ec);
  InvalidatePathCache();
  std::filesystem::remove_all(m_dir, ec);
}

void StageHarness::Load(const cEdStage& stage) {
  cEdStage copy = stage;
  copy.Save(STAGE_FILE);
  m_strStageFile = STAGE_FILE;
}

void StageHarness::Start(eSTART mode, int nLives, const std::string& strReplay) {
  g_bFromEditor = g_bTestPlay = mode == eSTART::TEST_PLAY;
  cSceneManager& mgr = g_SceneManager;
  if (mode == eSTART::REPLAY) {
    g_SaveData.SetDefault();
    g_Replay.LoadFile(strReplay.c_str(), g_EdStage, g_EdStageStart, g_SaveData);
    ReplayLink().fnSetPlayFile(strReplay);
    mgr.m_nPlayMode = 4;
    mgr.m_nSaveKind = 3;
  } else if (mode == eSTART::COMMAND_LINE) {
    if (m_strStageFile.empty()) Load(demo::DemoStage());
    std::snprintf(g_SysIni.m_szFreeStage, sizeof g_SysIni.m_szFreeStage, "%s", m_strStageFile.c_str());
    StartNamedStage();
  } else {
    if (m_strStageFile.empty()) Load(demo::DemoStage());
    StartFreePlay(m_strStageFile.c_str(), 0);
    if (mode == eSTART::STORY) {
      mgr.m_nPlayMode = 0;
      mgr.m_nSaveKind = 0;
      // Entering the stage takes one of them.
      g_SaveData.m_nLifeStart = nLives == LIFE_UNLIMITED ? nLives : nLives + 1;
    } else {
      mgr.m_nPlayMode = 3;
      mgr.m_nSaveKind = 2;
    }
  }
  if (mode != eSTART::COMMAND_LINE) {
    mgr.m_bRanking = 0;
    mgr.m_nPrevScene = SCENE_TITLE;
  }
  mgr.m_nScene = SCENE_STAGE;
  mgr.m_nNextScene = SCENE_TITLE;
  mgr.m_nFps = 60;
  mgr.m_nFadeTime = m_nFadeTime;
  // The fades start from their beginnings.
  DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 90, g_Palette, 1);
  DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 90, g_Palette, 1);
  ResetFrameTimers();
  m_vecSound.clear();
  m_vecMusic.clear();
  m_nCloses = 0;
  m_nLogPos = std::filesystem::exists(DEBUG_LOG) ? std::filesystem::file_size(DEBUG_LOG) : 0;
}

void StageHarness::Run(const std::string& strScript) {
  if (!m_strStuck.empty()) return;  // failed already
  std::stringstream ss(strScript);
  std::string strStep;
  while (std::getline(ss, strStep, ',')) {
    std::stringstream st(strStep);
    std::string strWord;
    if (st >> strWord && strWord == "type") {
      std::string strText;
      std::getline(st >> std::ws, strText);
      while (!strText.empty() && strText.back() == ' ') strText.pop_back();
      Before(static_cast<int>(m_vecKeys.size()) + 1, [strText] {
        if (!strText.empty()) HostQueueText(strText);
        HostQueueKey(VK_RETURN);
      });
      continue;
    }
    st.clear();
    st.seekg(0);
    int n = 0;
    if (!(st >> n)) continue;
    std::vector<int> vecKey;
    std::string strKey;
    while (st >> strKey)
      if (int k = KeyCode(strKey)) vecKey.push_back(k);
    for (int i = 0; i < n; ++i) m_vecKeys.push_back(vecKey);
  }
  ApplyKeys();
  int nUnshown = 0;  // frame steps in a row that presented nothing
  m_bInRun = true;
  struct RUNNING {
    bool& b;
    ~RUNNING() { b = false; }
  } running{m_bInRun};
  while (m_nKeyPos < m_vecKeys.size()) {
    // The code given for this frame (or for a frame the script has already passed) runs first.
    while (!m_mapBefore.empty() && m_mapBefore.begin()->first <= static_cast<int>(m_nKeyPos) + 1) {
      auto vecFn = std::move(m_mapBefore.begin()->second);
      m_mapBefore.erase(m_mapBefore.begin());
      for (auto& fn : vecFn) fn();
    }
    if (m_nKeyPos >= m_vecKeys.size()) break;
    size_t nBefore = m_vecTrace.size();
    FrameStep();
    ++m_nFramesRun;
    if (m_vecTrace.size() > nBefore) {
      m_vecTrace.back().bHeld = false;
      m_vecTrace.back().nHeldNo = 0;
      m_nHeldRun = 0;
      nUnshown = 0;
    } else if (++nUnshown == MAX_UNSHOWN_FRAMES) {
      m_nKeyPos = m_vecKeys.size();
      m_mapBefore.clear();
      throw std::runtime_error("the game stopped showing its frames: " + std::to_string(nUnshown) +
                               " frame steps in a row presented nothing");
    }
    if (!m_strStuck.empty()) {
      ADD_FAILURE() << m_strStuck;
      return;
    }
  }
}

void StageHarness::Before(int nFrame, std::function<void()> fn) { m_mapBefore[nFrame].push_back(std::move(fn)); }

void StageHarness::ApplyKeys() {
  const std::vector<int> vecNone;
  const std::vector<int>& vecKey = m_nKeyPos < m_vecKeys.size() ? m_vecKeys[m_nKeyPos] : vecNone;
  for (int k : AllKeys()) HostSetKey(k, std::find(vecKey.begin(), vecKey.end(), k) != vecKey.end());
}

void StageHarness::NoteReplaySave() {
  // The frame of a save draws nothing: a held wait that is asked again before a frame passes has F1
  // (F2) still held, and would ask for ever.
  if (++m_nSavesUnseen >= 2) Stuck("F1 or F2 is held through a held wait");
}

void StageHarness::Stuck(const char* szWhy) {
  // The held waits' loops end on WM_QUIT; a wait that follows in the same frame is ended too.
  for (cThread* pThread : {&thPause, &thRanking})
    if (pThread->HasThread()) PostThreadMessage(pThread->m_dwThreadId, WM_QUIT, 0, 0);
  if (!m_strStuck.empty()) return;
  std::ostringstream ss;
  ss << szWhy << ", after " << m_nKeyPos << " of the script's " << m_vecKeys.size() << " frames, in ";
  const cStageScene* p = g_lpStageScene;
  if (thRanking.HasThread()) {
    ss << "the ranking display";
  } else if (p) {
    static const char* const s_aszKind[] = {"game", "message", "effect", "picture", "tally"};
    const PAUSEWAIT& w = p->m_PauseWait;
    ss << "a " << (w.nKind >= 0 && w.nKind < 5 ? s_aszKind[w.nKind] : "held") << " wait";
    if (w.bWaitButton)
      ss << " for the confirm button";
    else
      ss << " of " << w.nFrames << " more frames";
  } else {
    ss << "a held wait";
  }
  ss << ": scene " << g_SceneManager.m_nScene;
  if (p) ss << ", state " << p->m_nState << ", step " << p->m_nStep << ", stage frame " << p->m_nFrame;
  m_strStuck = ss.str();
}

void StageHarness::OnPresent() {
  m_nSavesUnseen = 0;
  // A frame held on a worker thread once the script has run out, in a wait that only a key ends.
  if (m_bInRun && m_nKeyPos >= m_vecKeys.size() && HostWindowThread(g_hWnd) != GetCurrentThreadId() &&
      WaitNeedsAKey())
    Stuck("the script ends inside a held wait");
  // The fake clock moves a frame's time on with every presented frame.
  HostAdvanceClock(16);
  // Only the thread that owns the main window pumps it: a frame presented by a worker thread (a
  // modal wait) must leave that thread's own messages to its loop.
  MSG msg;
  const bool bWindowThread = HostWindowThread(g_hWnd) == GetCurrentThreadId();
  if (bWindowThread)
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  Record(true);
  ++m_nKeyPos;
  ApplyKeys();
  if (!bWindowThread && m_fnHeldFrame) m_fnHeldFrame(m_vecTrace.back());
}

void StageHarness::Record(bool bHeld) {
  TRACE t;
  t.bHeld = bHeld;
  t.nHeldNo = bHeld ? ++m_nHeldRun : 0;
  t.nScene = g_SceneManager.m_nScene;
  if (cStageScene* p = g_lpStageScene) {
    t.nState = p->m_nState;
    t.nStep = p->m_nStep;
    t.nFrame = p->m_nFrame;
    t.nSubStepCount = p->m_nSubStepCount;
    t.nTime = p->m_nTime;
    t.nPlayTime = p->m_nPlayTime;
    t.dScrollX = p->m_ScrollX.m_dPos;
    t.dScrollY = p->m_ScrollY.m_dPos;
    t.nShots = static_cast<int>(p->m_lstShot.size());
    t.nWindows = static_cast<int>(p->m_lstMsgWindow.size());
  }
  if (!g_Input.empty()) {
    t.wDir = g_Input[0].m_wDir;
    t.wButton = g_Input[0].m_wButton;
    t.nDirNum = g_Input[0].m_nDirNum;
  }
  if (!g_vPlayer.empty()) {
    const cPlayer& h = g_vPlayer.front();
    t.bHero = true;
    t.dX = h.m_dX;
    t.dY = h.m_dY;
    t.dVX = h.m_dVX;
    t.dVY = h.m_dVY;
    t.nDir = h.m_nDir;
    t.bDead = h.m_bDead;
    t.nHp = h.m_nHp;
    t.nSp = h.m_nSp;
    t.nHitFlags = (h.m_bHitLeft ? 1 : 0) | (h.m_bHitRight ? 2 : 0) | (h.m_bHitTop ? 4 : 0) | (h.m_bHitBottom ? 8 : 0);
    t.nPattern = h.m_Anime.m_nPattern;
    t.nAnimeFrame = h.m_Anime.m_nStep;
  }
  t.nScore = g_SaveData.m_nScore;
  t.nGameScore = g_SaveData.m_nGameScore;
  t.nLives = g_SaveData.m_nLife;
  t.nCharas = static_cast<int>(g_lstNpc.size());
  t.nItems = static_cast<int>(g_lstItem.size());
  if (const cStageScene* p = g_lpStageScene) {
    t.nEffects = static_cast<int>(p->m_lstEffect.size());
    t.nPictures = static_cast<int>(p->m_lstPicture.size());
  }
  t.vecSound = std::move(m_vecSound);
  t.vecMusic = std::move(m_vecMusic);
  m_vecSound.clear();
  m_vecMusic.clear();
  t.nCloses = m_nCloses;
  m_nCloses = 0;
  if (std::ifstream f{DEBUG_LOG, std::ios::binary}) {
    f.seekg(static_cast<std::streamoff>(m_nLogPos));
    std::string strLine;
    while (std::getline(f, strLine)) {
      if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
      t.vecLog.push_back(strLine);
    }
    m_nLogPos = std::filesystem::file_size(DEBUG_LOG);
  }
  t.nHash = StateHash();
  if (m_bPixels && m_bCrc) {
    t.bPixels = true;
    t.nCrc = Crc32(reinterpret_cast<const uint8_t*>(m_vecLastPixels.data()), m_vecLastPixels.size() * 4);
  }
  m_vecTrace.push_back(std::move(t));
}

std::vector<TRACE> StageHarness::PlayFrames() const {
  std::vector<TRACE> v;
  for (const TRACE& t : m_vecTrace)
    if (!t.bHeld && t.nScene == SCENE_STAGE && t.nState == cStageScene::STATE_PLAY) v.push_back(t);
  return v;
}

uint32_t StageHarness::Pixel(int x, int y) const {
  size_t i = static_cast<size_t>(y) * static_cast<size_t>(m_nLastWidth) + static_cast<size_t>(x);
  return i < m_vecLastPixels.size() ? m_vecLastPixels[i] & 0xFFFFFF : 0xDEADBEEF;
}

bool StageHarness::SaveReplay(const std::string& strPath, bool bLast) {
  return ReplayLink().fnSave(strPath, bLast ? 1 : 0) == 1;
}

}  // namespace qmstage
