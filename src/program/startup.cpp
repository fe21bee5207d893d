/*
 * Runs the game's start-up in a fixed order and tears it down again. RunStartUp makes the data
 * folders, loads the database, System data and System.ini, and settles the drawing mode and colour
 * depth. It then opens the window and device, falling back from Direct3D once, and sets up the
 * palette, system surfaces, fonts, input, sound, the world map, the common palette and the stage
 * named for play. Between long steps Stopped() ends start-up early once a close has arrived, and
 * StartUp reports that end as STARTUP_STOPPED when the player asked for it. Shutdown stops the
 * worker threads before it releases sound, scenes, fonts and the device.
 */
#include "program/startup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/path_table.h"
#include "base/record.h"
#include "base/report_log.h"
#include "base/report_stderr.h"
#include "base/sys_ini.h"
#include "base/thread.h"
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
#include "data/world_map.h"
#include "flow/chara_effect_inst.h"
#include "flow/cmd_param_table.h"
#include "flow/scr_effect_inst.h"
#include "frontend/boot_data.h"
#include "frontend/boot_dlg.h"
#include "host/dialog/dlg_screen.h"
#include "host/fs/files.h"
#include "host/msg/clock.h"
#include "host/present/display.h"
#include "host/present/window_place.h"
#include "host/process/single_instance.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/display_report.h"
#include "platform/graphics/font.h"
#include "platform/graphics/frame_steps.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/gui/hook.h"
#include "platform/gui/wnd_list.h"
#include "platform/input/input.h"
#include "platform/input/key_config.h"
#include "platform/sound/bgm.h"
#include "platform/sound/bgm_request.h"
#include "platform/sound/se_request.h"
#include "platform/sound/sound_effect.h"
#include "platform/sound/sound_table.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/window_pos.h"
#include "stage/palette_anim.h"
#include "stage/replay.h"

// RunStartUp makes these in array order, and each parent folder is listed before the folders
// inside it.
const char* const g_aszStartFolder[22] = {
    "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4", "data",
    "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back",
    "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave",
    "bgm"};

namespace {

constexpr int PATH_WORLDMAP = 13;
constexpr int PATH_COMMONPALETTE = 7;
constexpr int PATH_SYSTEM = 35;
constexpr int PATH_KEYCONFIG = 45;
constexpr int PATH_BOOT = 46;
constexpr int PALETTE_SD = 0;  // the palette picture of the system surface table

// A close asked for while start-up runs ends it here: a close signal (SIGTERM, SIGINT) or a close the
// player asked for as the player's stop, a close posted by a failure as a failed start.
bool g_bStoppedByPlayer = false;
// A posted close is tested before the signal, so a close posted by a failure stays a failed start
// even when a signal also arrived. g_bStoppedByPlayer is set only here and cleared only by
// StartUp.
bool Stopped() {
  if (g_bCloseRequested.load() != 0) {
    if (g_MainWnd.ClosedByPlayer()) g_bStoppedByPlayer = true;
    return true;
  }
  if (!HostCloseSignalled()) return false;
  g_bStoppedByPlayer = true;
  return true;
}

// The hooks read the globals each time they are called, not when they are connected, so they can
// be installed before g_SystemData and the database are loaded.
void ConnectProjectAnswers() {
  ConnectDatabaseLimits();
  InstallPaletteRefLimits();
  RefLimits().fnKeepFlaggedFlows = [] { return g_SystemData.m_bKeepFlaggedFlows != 0; };
  RefLimits().fnFromEditor = [] { return g_bFromEditor != 0; };
  ConnectReplayLink();
  // The loader always loads into g_EdStageStart and turns LoadStageFile's truth value into TRUE or
  // FALSE.
  SetStageFileLoader([](std::string& strPath, BOOL bSearchNumbered) -> BOOL {
    return LoadStageFile(strPath.c_str(), bSearchNumbered, &g_EdStageStart, FALSE) ? TRUE : FALSE;
  });
}

// The music layer asks these for the screen tracks and their loop switches, a track's file, and
// the stage track, which is kept in the save data.
void ConnectMusic() {
  BGMSETTINGS s;
  s.fnScreenBgm = [](int nSlot) -> int { return VecAt(g_SystemData.m_vecSysBgm, nSlot); };
  s.fnScreenLoop = [](int nSlot) -> BOOL { return VecAt(g_SystemData.m_vecSysBgmLoop, nSlot) ? TRUE : FALSE; };
  s.fnFile = [](int nNumber) { return VecAt(g_Database.m_vecBgm, nNumber).m_strFile; };
  s.fnSetStageBgm = [](int nNumber) { g_SaveData.m_nStageBgm = nNumber; };
  s.fnStageLoop = []() -> BOOL { return g_SaveData.m_bStageBgmLoop ? TRUE : FALSE; };
  SetBgmSettings(std::move(s));
}

}  // namespace

// The palette and the colour key, in every back end and depth.

bool SetPaletteAndKey(int nDepth) {
  // The colour key comes from one of two places. It is taken from the palette picture when the
  // pictures are not true colour or the depth is 16, and otherwise from System data's three bytes.
  // For example, full colour at 32 bits takes the else branch, while full colour at 16 bits takes
  // the picture key and also stores System data's colour for the true-colour pictures.
  const char* szPalette = g_SystemSDInfo[PALETTE_SD].szFileName;
  if (!DDLoadPaletteFromFile(g_Palette, szPalette, g_bWindowModeCfg)) {
    ECLogPrintf("DDLoadPaletteFromFile%s", SJC("失敗"));
    ReportPrintfBox(SJC("パレット %s の読み込みに失敗…"), szPalette);
    return false;
  }
  // The screen palette starts as a copy of the game palette just read.
  std::memcpy(g_ScreenPalette, g_Palette, sizeof g_Palette);
  const cSystemData& sd = g_SystemData;
  if (!sd.m_bFullColour || nDepth == 16) {
    if (!DDSetTransmit(szPalette)) {
      ECLogPrintf("DDSetTransmit%s", SJC("失敗"));
      ReportPrintfBox(SJC("%s の透過色の取得に失敗…"), szPalette);
      return false;
    }
    if (sd.m_bFullColour) {
      // At 16 bits, the true-colour pictures' pixels of this colour are the transparent ones.
      RGBTRIPLE rgb{sd.m_byTransB, sd.m_byTransG, sd.m_byTransR};
      if (g_lpDTCon) g_lpDTCon->rgbTransmit16 = rgb;
      if (g_lpDDrawCon) g_lpDDrawCon->rgbTransmit16 = rgb;
    }
  } else {
    DDSetTransmit(sd.m_byTransR, sd.m_byTransG, sd.m_byTransB);
  }
  return true;
}

namespace {

// A named stage that is not there: a report line (no box), and the title comes first.
void ForgetMissingStage(const char* szPath) {
  // Emptying the value keeps the title first, because an empty name makes StartNamedStage leave
  // the scene alone.
  ReportPrintfEC(SJC("「%s」の読み込みに失敗しました！"), szPath);
  g_SysIni.m_szFreeStage[0] = '\0';
}

}  // namespace

// Returns true with nothing changed when no name is set, and false only when StartFreePlay fails.
// On success the scene manager is pointed at stage play, so the first frame starts the stage
// instead of the title.
bool StartNamedStage() {
  std::string strPath = g_SysIni.m_szFreeStage;
  if (strPath.empty()) return true;
  std::string strLatest;
  // A file named without a version is played as it is named.
  const bool bVersioned = FindLatestVersionFile(strLatest, strPath, "stg4");
  // When a numbered version is found, its path replaces the name, and StartFreePlay is told so
  // through its second argument.
  if (bVersioned) strPath = strLatest;
  if (!PathExists(strPath)) {
    ForgetMissingStage(strPath.c_str());
    return true;
  }
  g_bTestPlay = 1;
  if (!StartFreePlay(strPath.c_str(), bVersioned ? 1 : 0)) return false;
  g_SaveData.m_bNumberedFile = 0;
  g_SceneManager.m_nSaveKind = 2;  // free play
  g_SceneManager.m_bRanking = 1;
  g_SceneManager.m_nPlayMode = 3;
  g_SceneManager.m_nScene = 4;  // stage play
  g_SceneManager.m_nPrevScene = 0;
  return true;
}

// A null or empty name leaves the System.ini value as it was.
void TakeCommandLineFile(const char* lpszFile) {
  if (!lpszFile || !*lpszFile) return;
  size_t n = std::strlen(lpszFile);
  // A name of n bytes needs n + 1 bytes with its terminator, so a name whose length equals the
  // buffer size already does not fit.
  if (n >= sizeof(g_SysIni.m_szFreeStage)) {
    ForgetMissingStage(lpszFile);  // no file has so long a name; a cut name could be another file
    return;
  }
  std::memcpy(g_SysIni.m_szFreeStage, lpszFile, n + 1);
}

// Every entry starts value-initialised, and only the filled ones are enabled, with one copy and
// volume 0. System sounds fill entries from 0, capped by both SYSTEM_SOUNDS and the table size,
// and names that System data lacks are filled in empty.
void FillSoundTable() {
  const size_t nRows = g_Database.m_vecSound.size();
  const size_t nCount = nRows + 16;
  g_SoundData.assign(nCount, SOUNDDATA{});
  g_SoundInfo.assign(nCount, SOUNDINFO{});
  // Names longer than szName are cut to fit and always terminated.
  auto fill = [](size_t nEntry, const std::string& strFile) {
    SOUNDINFO& info = g_SoundInfo[nEntry];
    size_t n = std::min(strFile.size(), sizeof(info.szName) - 1);
    std::memcpy(info.szName, strFile.data(), n);
    info.szName[n] = '\0';
    info.nCopies = 1;
    info.nVolume = 0;
    info.bEnable = 1;
  };
  for (size_t i = 0; i < SYSTEM_SOUNDS && i < nCount; ++i)
    fill(i, i < g_SystemData.m_vecSysSound.size() ? g_SystemData.m_vecSysSound[i] : std::string());
  // Database row 0 is skipped. With 5 rows the table has 21 entries, and rows 1 to 4 land at
  // entries 17 to 20.
  for (size_t nRow = 1; nRow < nRows; ++nRow) fill(nRow + 16, g_Database.m_vecSound[nRow].m_strFile);
}

// The first rule that applies decides: a depth already set, then the desktop's depth in a window,
// then the back end's System data choice. For example, depth 0, full screen, DirectDraw and
// nDDDepth 2 without full colour give 8.
int ChooseDepth(int nBpp, int bDirect3D, int bWindow, int nDesktopBpp, int nD3DDepth, int nDDDepth, int bFullColour) {
  if (nBpp != 0) return nBpp;
  if (bWindow) return nDesktopBpp;
  if (bDirect3D) return nD3DDepth == 1 ? 16 : 32;
  switch (nDDDepth) {
    case 1: return 16;
    case 2: return bFullColour ? 32 : 8;
    default: return 32;
  }
}

// 16 and 32 are always valid, and 8 is valid only under DirectDraw without full colour. A window
// also needs the desktop's depth and never 8, so a window at 16 on a 32-bit desktop gives 0.
int DepthAllowed(int nDepth, int bDirect3D, int bWindow, int nDesktopBpp, int bFullColour) {
  bool bOk = nDepth == 16 || nDepth == 32 || (!bDirect3D && nDepth == 8 && !bFullColour);
  if (bWindow && (nDepth != nDesktopBpp || nDepth == 8)) bOk = false;
  return bOk ? 1 : 0;
}

namespace {

// The timeBeginPeriod here is matched by timeEndPeriod in Shutdown, which also runs after a failed
// start.
int RunStartUp(const char* lpszFile, int nCmdShow) {
  timeBeginPeriod(1);
  SeedRand(static_cast<uint32_t>(timeGetTime()));
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  g_bVersionTooNew = 0;
  BuildCmdParamTable();
  ConnectProjectAnswers();

  if (!CreateDataFromDefault(g_hWnd)) {
    ReportPrintfBox("%s", SJC("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。"));
    return STARTUP_FAILED;
  }
  for (const char* szFolder : g_aszStartFolder) CreateFolder(szFolder);
  RemoveStaleTempFiles("user_data");  // saves an earlier run was cut off in
  // Each Stopped() check ends start-up as failed, and StartUp then decides whether that counts as
  // the player's stop.
  if (Stopped()) return STARTUP_FAILED;

  if (!InitDatabase()) {
    ReportPrintfBox("%s", SJC("データベースの読み込みに失敗…"));
    return STARTUP_FAILED;
  }
  InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
  if (!g_SystemData.Load(g_astrPath[PATH_SYSTEM])) {
    ReportPrintfBox(SJC("%s の読み込みに失敗…"), g_astrPath[PATH_SYSTEM].c_str());
    return STARTUP_FAILED;
  }
  ConnectMusic();

  // Defaults go in before the read so that keys missing from the file keep them. After a failed
  // read the defaults are set again, so no value from the read remains.
  SetSysIniDefaults(&g_SysIni, g_SystemData.m_vecIniKey);
  if (!ReadSysIni("System.ini", &g_SysIni, g_SystemData.m_vecIniKey)) {
    ReportPrintfBox("%s", SJC("System.ini の読み込みに失敗しました！"));
    SetSysIniDefaults(&g_SysIni, g_SystemData.m_vecIniKey);
  }
  if (Stopped()) return STARTUP_FAILED;

  // Direct3D 2 or more means the player picks the drawing mode in the start dialog, unless the
  // boot data says not to ask. Either way the saved draw mode then decides: 1 gives Direct3D and
  // anything else gives DirectDraw.
  if (g_SysIni.m_nDirect3D >= 2) {
    g_BootData.Load(g_astrPath[PATH_BOOT]);
    if (!g_BootData.m_bNoAsk) {
      // Closing the dialog is the player's stop; with no screen to show it, nobody chose anything.
      if (HostDialogHeadless()) {
        ReportPrintfStderr("start-up failed: the start dialog that chooses the drawing mode cannot be shown "
                           "without a screen (Direct3D=%d in System.ini; set 0 or 1)", g_SysIni.m_nDirect3D);
        return STARTUP_FAILED;
      }
      int nResult = cBootDlg(103, &g_MainWnd, 1, &g_WndList).DoModal(0);
      // Stopped() is tested before the dialog's result, so a close during the dialog is treated as
      // a close, and only a plain cancel (0) is the player's stop.
      if (Stopped()) return STARTUP_FAILED;
      if (nResult == 0) return STARTUP_STOPPED;
    }
    g_SysIni.m_nDirect3D = g_BootData.m_nDrawMode == 1 ? 1 : 0;
  }
  TakeCommandLineFile(lpszFile);
  g_SceneManager.m_nFps = 60;
  g_SceneManager.m_nFadeTime = 10;
  for (cInput& in : g_Input) in.SetRepeat(18, 6);

  // These are references, so the settled values are written back into g_SysIni. Under Direct3D the
  // window choice is kept and VSync 2 becomes 1. A DirectDraw window gets VSync 0. In DirectDraw
  // full screen, VSync 2 becomes 0 on OS version 6.0 or later and 1 on earlier versions.
  int& D = g_SysIni.m_nDirect3D;
  int& W = g_SysIni.m_nWindowMode;
  int& V = g_SysIni.m_nVSync;
  if (D != 0) {
    g_bWindowModeCfg = W != 0;
    if (V >= 2) V = 1;
  } else if (W != 0) {
    g_bWindowModeCfg = 1;
    V = 0;
  } else {
    g_bWindowModeCfg = 0;
    if (V >= 2) V = IsOSVersionOrLater(6, 0) ? 0 : 1;
  }
  const int nDesktopBpp = HostDesktop().nBpp;
  const cSystemData& sd = g_SystemData;
  int nDepth = ChooseDepth(g_SysIni.m_nBpp, D, g_bWindowModeCfg, nDesktopBpp, sd.m_nD3DDepth, sd.m_nDDDepth,
                           sd.m_bFullColour);
  // The chosen depth is written back before the check, so System.ini holds the depth that was
  // tried.
  g_SysIni.m_nBpp = nDepth;
  if (!DepthAllowed(nDepth, D, W, nDesktopBpp, sd.m_bFullColour)) {
    // A window at 16 or 32 bits can only fail by not matching the desktop, so that case gets its
    // own message.
    if (W && (nDepth == 16 || nDepth == 32))
      ErrorBoxf("%s", SJC("画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"));
    else
      ErrorBoxf("%s", SJC("画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！"));
    return STARTUP_FAILED;
  }

  g_MainWnd.Init(0, nullptr, &g_WndList);
  g_hWnd = g_MainWnd.m_hWnd;
  HostSetWindowTitle(sd.m_strTitle.c_str());
  if (D != 0 && W == 2) {
    g_MainWnd.AddStyle(WS_THICKFRAME);
    HostSetWindowResizable(true);
  }
  const int bVSync = V != 0;
  if (nDepth == 8) g_SysIni.m_bDDVideoStretch = 0;

  // The window opens where the player left it (in a window), in the state it was left in.
  auto showPlaced = [&, bShown = false]() mutable {
    if (bShown) return;
    bShown = true;
    if (W != 0 && g_WindowPos.Load(g_astrPath[47])) {
      HostMoveWindow(g_WindowPos.m_nX, g_WindowPos.m_nY);
      if (D != 0 && W == 2) HostSetWindowClientSize(g_WindowPos.m_nWidth, g_WindowPos.m_nHeight);
      if (g_WindowPos.m_bMaximized) HostMaximizeWindow();
    }
    HostShowMainWindow(!g_bWindowModeCfg);
  };
  // A Direct3D failure falls back once to DirectDraw: D is set to 0, which also changes g_SysIni,
  // and the window is shown before the retry. A DirectDraw failure or a failed retry ends
  // start-up.
  if (!DDInit(D, g_hWnd, 640, 480, nDepth, bVSync, g_bWindowModeCfg, 1, 60, bVSync, g_SystemSD, g_SystemSDInfo,
              SYSTEM_SD_COUNT, 0)) {
    bool bOk = false;
    if (D != 0) {
      DDRelease();
      D = 0;
      showPlaced();
      bOk = DDInit(0, g_hWnd, 640, 480, nDepth, bVSync, g_bWindowModeCfg, 1, 60, bVSync, g_SystemSD, g_SystemSDInfo,
                   SYSTEM_SD_COUNT, 0);
    }
    if (!bOk) {
      ECLogPrintf("DDInit%s", SJC("失敗"));
      ReportPrintfBox("%s", SJC("グラフィックの初期化に失敗…"));
      return STARTUP_FAILED;
    }
  }
  // The texture error text and the system surface links are set only when g_lpDTCon was made.
  if (g_lpDTCon) {
    g_lpDTCon->strTextureErr = SJC(
        "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
        "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。");
    LinkSystemSurfaces();
  }
  showPlaced();
  (void)nCmdShow;
  ReportDisplayInfo(1);
  ECLogPrintf("DDInit%s", SJC("成功"));
  if (Stopped()) return STARTUP_FAILED;

  if (!SetPaletteAndKey(nDepth)) return STARTUP_FAILED;
  ECLogPrintf("1");
  // Without g_lpDTCon the frame is presented by blit in a window, without VSync, or on a desktop
  // refreshing below 60. For example, full screen with VSync 1 on a 60 Hz desktop gives false.
  if (!g_lpDTCon) {
    g_bDDBltPresent = g_bWindowModeCfg || V == 0 || HostDesktop().nRefresh < 60;
  }
  if (!DDLoadSurfaceTable(g_SystemSD, "\x01", 1)) {
    ReportPrintfStderr("start-up failed: the system surfaces cannot be made");
    return STARTUP_FAILED;
  }
  if (!MakeStartUpFonts(sd)) return STARTUP_FAILED;
  ECLogPrintf("3");

  for (cInput& in : g_Input) in.InitJoyButtons();
  // A key configuration that cannot be loaded is replaced by the defaults without a report.
  if (!LoadKeyConfig(g_astrPath[PATH_KEYCONFIG].c_str(), &g_KeyConfig)) SetDefaultKeyConfig(&g_KeyConfig);
  LoadOptionData(g_OptionData);
  // Only the 8-bit depth needs the option data's palette.
  if (nDepth == 8) {
    if (!LoadHbtPalette(g_OptionData.m_nPalette)) return STARTUP_FAILED;
  }
  // Music is set up only when the options allow it.
  if (g_OptionData.m_bMusic) g_Bgm.Init(1, g_aszOggFile, g_aszMidFile, 5);

  // The table is filled before DS_Init and handed over after it, with the effect volume taken from
  // the options.
  FillSoundTable();
  if (!DS_Init(g_hWnd, 22050, 8, 1)) {
    ECLogPrintf("%s", SJC("DS_Init失敗！"));
    ReportPrintfBox("%s", SJC("サウンドの初期化に失敗…"));
    return STARTUP_FAILED;
  }
  ECLogPrintf("DSCreate");
  DS_LoadSoundTable(&g_SoundData, &g_SoundInfo, SeVolumeOf(g_OptionData.m_nSeVolume));

  if (!g_WorldMapData.Load(g_astrPath[PATH_WORLDMAP])) {
    ReportPrintfBox(SJC("%s のロードに失敗！"), g_astrPath[PATH_WORLDMAP].c_str());
    return STARTUP_FAILED;
  }
  if (!LoadCommonPalette(g_astrPath[PATH_COMMONPALETTE].c_str())) {
    ReportPrintfBox(SJC("%s のロードに失敗！"), g_astrPath[PATH_COMMONPALETTE].c_str());
    return STARTUP_FAILED;
  }
  ECLogPrintf("4");
  if (Stopped()) return STARTUP_FAILED;
  bool bStarted = StartNamedStage();
  // Stopped() is evaluated first, so a close that arrives during StartNamedStage is still recorded
  // even when the stage also failed.
  return Stopped() || !bStarted ? STARTUP_FAILED : STARTUP_OK;
}

}  // namespace

// InitFontInfo must come first. Each cache value of 2 it leaves is then replaced by
// m_nD3DFontCache when g_lpDTCon exists and by m_nDDFontCache otherwise.
int MakeStartUpFonts(const cSystemData& sd) {
  InitFontInfo();
  for (FONTINFO& info : g_FontInfo)
    if (info.nFontCache == 2) info.nFontCache = g_lpDTCon ? g_SysIni.m_nD3DFontCache : g_SysIni.m_nDDFontCache;
  return MakeGameFonts(sd);
}

// Every font gets the same face, cut to fit szFace and always terminated. The number surfaces are
// drawn from the fonts, so they must follow InitFonts, and the Font16 switches are set in between.
int MakeGameFonts(const cSystemData& sd) {
  for (FONTINFO& info : g_FontInfo) {
    const std::string& strFace = GetFontFaceName(sd.m_nFontFace);
    size_t n = std::min(strFace.size(), sizeof(info.szFace) - 1);
    std::memcpy(info.szFace, strFace.data(), n);
    info.szFace[n] = '\0';
  }
  if (!InitFonts(g_Font, g_FontInfo, FONT_COUNT)) {
    ReportPrintfBox(SJC("フォント %s の作成に失敗…"), g_FontInfo[0].szFace);
    return 0;
  }
  Font16.bIcon = sd.m_bFontIcons;
  Font16.bCenter = sd.m_bFontCentre;
  if (!MakeNumberSurfaces(g_NumberSD, g_NumberSDInfo, NUMBER_SD_COUNT, g_Font, g_FontInfo)) {
    ReportPrintfBox("%s", SJC("数字画像の作成に失敗…"));
    return 0;
  }
  return 1;
}

// The flag is reset on each call. For example, if the player closes the window while the database
// loads, Stopped() marks the stop, RunStartUp returns STARTUP_FAILED, and StartUp turns that into
// STARTUP_STOPPED.
int StartUp(const char* lpszFile, int nCmdShow) {
  g_bStoppedByPlayer = false;
  int nResult = RunStartUp(lpszFile, nCmdShow);
  return nResult == STARTUP_FAILED && g_bStoppedByPlayer ? STARTUP_STOPPED : nResult;
}

void Shutdown() {
  // Every thread that could still call in stops first, whatever path led here.
  HostBeginShutdown();
  thLoad.Exit();
  thPause.Exit();
  thRanking.Exit();
  thGame.Exit();
  // Glyph counts are logged only when a drawing context exists.
  if (g_lpDTCon || g_lpDDrawCon) {
    if (Font10.m_lpFastFont_FullAdd) ReportPrintf("Font10 : %d", Font10.m_lpFastFont_FullAdd->nGlyphs);
    if (Font16.m_lpFastFont_FullAdd) ReportPrintf("Font16 : %d", Font16.m_lpFastFont_FullAdd->nGlyphs);
  }
  // After the threads stop, sound, music and scenes are released before the fonts and number
  // surfaces. The device goes last, with DDEnd in a window and DDRelease in full screen, and then
  // the hook is removed.
  timeEndPeriod(1);
  DS_Release();
  g_Bgm.Release();
  DeleteAllScenes();
  for (Font& font : g_Font) font.Release();
  for (DDSURFACEDATA& sd : g_NumberSD) DDReleaseSurface(&sd);
  if (g_bWindowModeCfg)
    DDEnd();
  else
    DDRelease();
  cHook::Unhook();
}
