// Start-up, between the creation of the main window and the start of the game thread, and
// shutdown, after the message loop (or after a start-up that did not complete).
#pragma once
#include <cstdint>

enum eSTARTUP {
  STARTUP_FAILED = 0,   // reported; the program ends with status 1
  STARTUP_OK = 1,
  STARTUP_STOPPED = 2,  // the player chose to stop (the start dialog cancelled)
};

// lpszFile: a stage or replay file (Windows form) to play at once, or empty.
int StartUp(const char* lpszFile, int nCmdShow);
void Shutdown();

// The file named on the command line (Windows form) replaces the "FreeStage" value. A path of 260
// bytes or more names no file: it is reported as not found and the value is emptied.
void TakeCommandLineFile(const char* lpszFile);
// The stage the "FreeStage" value names (the newest numbered file of that name) set up for play, as
// a test play without the editor: false (reported) when it is there and cannot be played; a missing
// one is forgotten and the title comes first.
bool StartNamedStage();
// The sound table: the 17 system sounds of System data, then sound-database row n at entry n + 16.
void FillSoundTable();
// The colour depth start-up asks of the device (before its check).
int ChooseDepth(int nBpp, int bDirect3D, int bWindow, int nDesktopBpp, int nD3DDepth, int nDDDepth, int bFullColour);
// 0 when the depth cannot be used; else 1.
int DepthAllowed(int nDepth, int bDirect3D, int bWindow, int nDesktopBpp, int bFullColour);
// The game palette (g_Palette, copied to g_ScreenPalette) from the palette picture and the colour
// key from that picture or from System data, as the device just made draws them: false (reported)
// when the picture cannot be read.
bool SetPaletteAndKey(int nDepth);
// The fonts in the face System data names, with its icon and centring switches, and the number
// surfaces drawn from them: 0 (reported) when they cannot be made.
int MakeGameFonts(const class cSystemData& sd);
// The three fonts as start-up makes them: each glyph cache as System.ini asks for the back end in
// use, then MakeGameFonts.
int MakeStartUpFonts(const class cSystemData& sd);
// The folders every project and user folder gets.
extern const char* const g_aszStartFolder[22];
