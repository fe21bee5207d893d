/*
 * Defines the global system-surface records and the descriptor tables that describe them. Each
 * kRows entry gives, for one system surface, a bitmap file or a blank size, colour-key use, the
 * DirectDraw and Direct3D memory types, a link flag, an optional flag and a mirror width. A static
 * object's constructor copies every row into g_SystemSDInfo and resets g_NumberSDInfo during
 * static initialization. LinkSystemSurfaces then points each linked record at the record that
 * loads the same file. In the Direct3D path a linked record gets only its sizes and no texture of
 * its own, so these pointers are what its locks resolve through.
 */
#include "platform/graphics/surface_table.h"

#include "host/text/cp932.h"

DDSURFACEDATA g_SystemSD[SYSTEM_SD_COUNT];
DDSURFACEINFO g_SystemSDInfo[SYSTEM_SD_COUNT];
DDSURFACEINFO g_NumberSDInfo[NUMBER_SD_COUNT];

namespace {

// Stored as nDDMemType. CreateSurfaceDD asks for system memory only for 1, and when a video-memory
// request fails it retries in system memory.
constexpr int VID = 0;  // DirectDraw video memory
constexpr int SYS = 1;  // DirectDraw system memory

// One row per system surface, copied through DDSURFACEINFO::Set in the same order. bPalIndex and
// nMirrorH are always passed as 0.
struct cRow {
  const char* szFile;  // null: a blank surface
  bool bTransmit;
  int nDDMem;
  int nDTMem;
  bool bLink;
  // When set, DDLoadSurfaceTable carries on after a failed creation or load instead of stopping.
  bool bOptional;
  // In the Direct3D path, a nonzero value makes DDCreateSurfaceFromFile build a mirrored copy
  // through CreateMirror. The rows use 32 for the character pictures and 16 for Shot.bmp.
  int nMirrorW;
  // Read only for blank rows, since file rows take their size from the loaded bitmap.
  int nWidth, nHeight;
};

// Entries 55..62 name the background pictures in Japanese; they are turned into CP932 below.
const cRow kRows[SYSTEM_SD_COUNT] = {
    {"bmp\\plt\\Palette.bmp", false, SYS, 0, false, false, 0, 0, 0},
    {"bmp\\Debug.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Block.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Block.bmp", true, SYS, 0, true, false, 0, 0, 0},
    {"bmp\\Character1.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Character1.bmp", true, VID, 0, true, false, 32, 0, 0},
    {"bmp\\Character2.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character2.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Character3.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character3.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Character4.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character4.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Character5.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character5.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Character6.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character6.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Character7.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character7.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Character8.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Character8.bmp", true, VID, 0, true, true, 32, 0, 0},
    {"bmp\\Shot.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Shot.bmp", true, VID, 0, true, false, 16, 0, 0},
    {"bmp\\Character1.bmp", true, SYS, 0, true, false, 0, 0, 0},
    {"bmp\\Character1.bmp", true, SYS, 0, true, false, 32, 0, 0},
    {"bmp\\Character2.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character2.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Character3.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character3.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Character4.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character4.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Character5.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character5.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Character6.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character6.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Character7.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character7.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Character8.bmp", true, SYS, 0, true, true, 0, 0, 0},
    {"bmp\\Character8.bmp", true, SYS, 0, true, true, 32, 0, 0},
    {"bmp\\Shot.bmp", true, SYS, 0, true, false, 0, 0, 0},
    {"bmp\\Shot.bmp", true, SYS, 0, true, false, 16, 0, 0},
    {"bmp\\Item.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Item.bmp", true, SYS, 0, true, false, 0, 0, 0},
    {"bmp\\Item_Mini.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Mark.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Mark.bmp", true, SYS, 0, true, false, 0, 0, 0},
    {"bmp\\Window.bmp", false, VID, 0, false, false, 0, 0, 0},
    {"bmp\\StatusWindow.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Title.bmp", false, VID, 0, false, false, 0, 0, 0},
    {"bmp\\GameMode.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"bmp\\Accessory.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Symbol.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\Word.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\WorldMapChip.bmp", true, VID, 0, false, false, 0, 0, 0},
    {"bmp\\WorldEvent.bmp", true, SYS, 0, false, false, 0, 0, 0},
    {"bmp\\WorldBack.bmp", false, SYS, 0, false, true, 0, 0, 0},
    {"背景その1.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その2.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その3.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その4.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その5.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その6.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その7.bmp", true, VID, 0, false, true, 0, 0, 0},
    {"背景その8.bmp", true, VID, 0, false, true, 0, 0, 0},
    {nullptr, true, SYS, 0, false, false, 0, 256, 960},
    {nullptr, true, SYS, 0, false, false, 0, 256, 960},
    {nullptr, true, SYS, 0, false, false, 0, 640, 480},
    {nullptr, false, SYS, 0, false, false, 0, 640, 480},
    {nullptr, true, VID, 0, false, false, 0, 640, 480},
    {nullptr, true, SYS, 0, true, false, 0, 640, 480},
    {nullptr, true, VID, 2, false, false, 0, 1024, 1024},
    {nullptr, true, SYS, 1, false, false, 0, 1024, 1024},
};

// Its constructor fills both descriptor tables during this file's static initialization, before
// main runs. The order of static initialization across files is unspecified, so another file's
// static initializer cannot rely on the tables being filled.
struct cTableInit {
  cTableInit() {
    InitSystemSurfaceInfo();
    InitNumberSDInfo();
  }
};
const cTableInit s_init;

}  // namespace

// Copies each kRows entry into g_SystemSDInfo at the same index. A null file becomes "E", which
// DDLoadSurfaceTable takes as a request for a blank surface of the row's width and height.
void InitSystemSurfaceInfo() {
  for (int i = 0; i < SYSTEM_SD_COUNT; ++i) {
    const cRow& r = kRows[i];
    // Names are converted from UTF-8 to CP932 before being stored, which also covers the Japanese
    // background names.
    std::string strFile = r.szFile ? Utf8ToCp932(r.szFile) : std::string("E");
    g_SystemSDInfo[i].Set(strFile.c_str(), r.bTransmit, r.nDDMem, r.nDTMem, r.bLink, 0, r.bOptional, r.nMirrorW, 0,
                          r.nWidth, r.nHeight);
  }
}

void InitNumberSDInfo() {
  // Each digit descriptor gets an empty file name with the colour key on and every other field set
  // to 0.
  for (DDSURFACEINFO& info : g_NumberSDInfo) info.Set("", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Every link goes from a linked row to an unlinked row that loads the same bitmap file.
void LinkSystemSurfaces() {
  // Each odd record from 3 to 21 points at the even record just before it: 3 to 2 (Block.bmp), 5
  // to 4 (Character1.bmp), and so on up to 21 to 20 (Shot.bmp).
  for (int k = 0; k <= 9; ++k) g_SystemSD[3 + 2 * k].lpLinkSD = &g_SystemSD[2 + 2 * k];
  // The system-memory records 22 to 39 point two at a time at the video records 4, 6, ..., 20. For
  // example, k = 0 sends 22 and 23 to 4 (Character1.bmp), and k = 8 sends 38 and 39 to 20
  // (Shot.bmp).
  for (int k = 0; k <= 8; ++k) {
    g_SystemSD[22 + 2 * k].lpLinkSD = &g_SystemSD[4 + 2 * k];
    g_SystemSD[23 + 2 * k].lpLinkSD = &g_SystemSD[4 + 2 * k];
  }
  // Item.bmp, Mark.bmp and the linked 640x480 blank each point at the unlinked record just above
  // them.
  g_SystemSD[41].lpLinkSD = &g_SystemSD[40];
  g_SystemSD[44].lpLinkSD = &g_SystemSD[43];
  g_SystemSD[68].lpLinkSD = &g_SystemSD[67];
}
