/*
 * Checks cGraphic::Select and SelectCharaSurfaces. Select maps a graphic type, kind, number, frame
 * and an optional object's facing to source surfaces in g_SystemSD or g_vCharaSpSD and to a cell
 * origin; SelectCharaSurfaces picks the shared mark and work surfaces by back end. The fixture
 * sizes surfaces 4 to 39, cuts the dedicated-bitmap rows to three and provides eight dedicated
 * surfaces, then restores all of them after each test. In these rows, out-of-range frames and
 * graphics fall back to surfaces 4 and 22 at the origin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/sys_ini.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "stage/graphic.h"
#include "stage/npc.h"
#include "test_support.h"

namespace {

// Gives the address of a system surface entry, so rows compare pointers.
DDSURFACEDATA* Sys(int i) { return &g_SystemSD[i]; }

// Surface records with sizes only: selection reads nothing else.
class GraphicSelect : public ::testing::Test {
 protected:
  // Entries 4 to 39 get a 256 x 480 size, which Select reads when it places cells.
  void SetUp() override {
    for (int i = 4; i < 40; ++i) {
      g_SystemSD[i].nWidth = 256;
      g_SystemSD[i].nHeight = 480;
    }
    // The database rows are saved before being cut to three, so TearDown can put them back.
    m_vecSavedRows = g_Database.m_vecBmpCharaExc;
    g_Database.m_vecBmpCharaExc.resize(3);
    g_vCharaSpSD.assign(8, DDSURFACEDATA{});
  }
  // Clears every system surface, not only 4 to 39, which also undoes entries the tests wrote.
  void TearDown() override {
    for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
    g_Database.m_vecBmpCharaExc = m_vecSavedRows;
    g_vCharaSpSD.clear();
    g_SysIni.m_bDDVideoStretch = 0;
  }
  qmtest::TempDir m_dir;
  std::vector<cEdBmpCharaExc> m_vecSavedRows;
};

TEST_F(GraphicSelect, SurfacesAndCellByKind) {
  cNpc left, right;
  left.m_nDir = 0;
  right.m_nDir = 1;
  DDSURFACEDATA* sp = g_vCharaSpSD.data();
  struct {
    const char* name;
    int type, kind, a, b;
    const cGameObject* obj;
    int c;
    DDSURFACEDATA *first, *second, *firstMirror, *secondMirror;
    int x, y;
  } cases[] = {
      {"block", 0, 0, 17, 0, nullptr, 0, Sys(2), Sys(3), nullptr, nullptr, 32, 64},
      {"far-off block cell", 0, 0, 2147483647, 0, nullptr, 0, Sys(2), Sys(3), nullptr, nullptr, 1 << 30, 224},
      {"character right", 1, 1, 17, 1, &right, 2, Sys(7), Sys(25), Sys(6), Sys(24), 96, 64},
      {"character left", 1, 1, 17, 1, &left, 2, Sys(6), Sys(24), Sys(7), Sys(25), 96, 64},
      {"character plain cell, left", 0, 1, 3, 4, &right, 0, Sys(4), Sys(22), nullptr, nullptr, 128, 96},
      {"character plain cell, right", 0, 1, 112, 21, nullptr, 0, Sys(19), Sys(37), nullptr, nullptr, 32, 224},
      {"off the sheet's width", 1, 1, 17, 6, &right, 2, Sys(4), Sys(22), Sys(4), Sys(22), 0, 0},
      {"before the sheet", 1, 1, 17, -1, &right, 0, Sys(4), Sys(22), Sys(4), Sys(22), 0, 0},
      {"past the last sheet", 1, 1, 120, 0, &right, 0, Sys(4), Sys(22), Sys(4), Sys(22), 0, 0},
      {"negative graphic", 1, 1, -16, 0, &left, 0, Sys(4), Sys(22), Sys(4), Sys(22), 0, 0},
      {"item frame", 2, 2, 16, 0, nullptr, 1, Sys(40), Sys(41), nullptr, nullptr, 96, 32},
      {"item as a plain cell", 0, 2, 16, 0, nullptr, 1, Sys(40), Sys(41), nullptr, nullptr, 64, 32},
      {"shot right", 1, 3, 31, 0, &right, 0, Sys(64), Sys(64), Sys(63), Sys(63), 64, 32},
      {"shot plain", 3, 3, 31, 0, &right, 0, Sys(63), Sys(63), nullptr, nullptr, 64, 32},
      {"dedicated right", 1, 4, 2, 2, &right, 15, sp + 5, sp + 7, sp + 4, sp + 6, 32, 32},
      {"dedicated plain", 0, 4, 1, 3, &right, 15, sp + 0, sp + 2, nullptr, nullptr, 96, 0},
  };
  // Every row here expects the chosen pair to be the second surfaces and no own cell size.
  for (auto& c : cases) {
    cGraphic g;
    g.Select(c.type, c.kind, c.a, c.b, c.obj, c.c);
    EXPECT_EQ(g.m_pFirst, c.first) << c.name;
    EXPECT_EQ(g.m_pSecond, c.second) << c.name;
    EXPECT_EQ(g.m_pFirstMirror, c.firstMirror) << c.name;
    EXPECT_EQ(g.m_pSecondMirror, c.secondMirror) << c.name;
    EXPECT_EQ(g.m_pChosen, c.second) << c.name;
    EXPECT_EQ(g.m_pChosenMirror, c.secondMirror) << c.name;
    EXPECT_EQ(g.m_nSrcX, c.x) << c.name;
    EXPECT_EQ(g.m_nSrcY, c.y) << c.name;
    EXPECT_EQ(g.m_bOwnCell, 0) << c.name;
    EXPECT_EQ(g.m_nCellScale, 1) << c.name;
  }
}

TEST_F(GraphicSelect, ChosenCopiesAndWorkSurfacesByBackEnd) {
  cNpc right;
  right.m_nDir = 1;
  // With video stretch on and no device, a right-facing character's chosen copies are surface 5
  // and its mirror 4.
  g_SysIni.m_bDDVideoStretch = 1;
  cGraphic g;
  g.Select(1, 1, 0, 0, &right, 0);
  EXPECT_EQ(g.m_pChosen, Sys(5));
  EXPECT_EQ(g.m_pChosenMirror, Sys(4));
  // SelectCharaSurfaces sets the three global pointers from the same flag: 43, 67 and 68 with
  // stretch, and 44, 68 and 68 without.
  SelectCharaSurfaces();
  EXPECT_EQ(g_lpMarkSurface, Sys(43));
  EXPECT_EQ(g_lpCharaWorkSurface, Sys(67));
  EXPECT_EQ(g_lpCharaWorkSurface2, Sys(68));
  g_SysIni.m_bDDVideoStretch = 0;
  SelectCharaSurfaces();
  EXPECT_EQ(g_lpMarkSurface, Sys(44));
  EXPECT_EQ(g_lpCharaWorkSurface, Sys(68));
  EXPECT_EQ(g_lpCharaWorkSurface2, Sys(68));
  // Direct3D reads the second copies whatever the stretch setting says.
  DTCONDATA con;
  // The device pointer is set only for these calls and cleared before the checks, so later tests
  // see no device.
  g_lpDTCon = &con;
  g_SysIni.m_bDDVideoStretch = 1;
  SelectCharaSurfaces();
  g.Select(1, 1, 0, 0, &right, 0);
  g_lpDTCon = nullptr;
  EXPECT_EQ(g.m_pChosen, Sys(23));
  EXPECT_EQ(g_lpMarkSurface, Sys(44));
  EXPECT_EQ(g_lpCharaWorkSurface, Sys(68));
  EXPECT_EQ(g_lpCharaWorkSurface2, Sys(70));
}

// Own cell sizes: cells of 32n pixels, 16 / n to a row; a factor outside 1..16 is held there.
TEST_F(GraphicSelect, DedicatedCellsOfTheirOwnSize) {
  cNpc left;
  struct {
    int own, factor, frame;
    int scale, x, y;
  } cases[] = {{0, 2, 17, 1, 32, 32},  {1, 2, 9, 2, 64, 64},     {1, 0, 17, 1, 32, 32},
               {1, -5, 3, 1, 96, 0},   {1, 17, 3, 16, 0, 1536},  {1, 3, 6, 3, 96, 96}};
  // Row 1's own-size flag and factor are rewritten for each case. Factors 0 and -5 give scale 1,
  // and 17 is held at 16.
  for (auto& c : cases) {
    g_Database.m_vecBmpCharaExc[1].m_bOwnCellSize = c.own;
    g_Database.m_vecBmpCharaExc[1].m_nCellSize = c.factor;
    cGraphic g;
    // Factor 2 gives 64-pixel cells, 16 / 2 = 8 to a row, so frame 9 is column 1 of row 1 at (64,
    // 64). Factor 3 gives 5 to a row, so frame 6 lands at (96, 96).
    g.Select(1, 4, 1, c.frame, &left, 0);
    EXPECT_EQ(g.m_bOwnCell, c.own) << c.factor;
    EXPECT_EQ(g.m_nCellScale, c.scale) << c.factor;
    EXPECT_EQ(g.m_nSrcX, c.x) << c.factor;
    EXPECT_EQ(g.m_nSrcY, c.y) << c.factor;
  }
}

// Bitmap 2 whose database row has gone since the bitmaps were made: the row is read through the
// guarded access, which reports it and gives row 0 (here with cells of twice the size).
TEST_F(GraphicSelect, ADedicatedBitmapWithoutItsRowIsReportedAndTakesRowZero) {
  g_Database.m_vecBmpCharaExc.resize(2);
  g_Database.m_vecBmpCharaExc[0].m_bOwnCellSize = 1;
  g_Database.m_vecBmpCharaExc[0].m_nCellSize = 2;
  cNpc left;
  cGraphic g;
  // Only rows 0 and 1 exist for bitmap 2, so row 0's factor 2 places frame 9 at (64, 64).
  g.Select(1, 4, 2, 9, &left, 0);
  EXPECT_EQ(g.m_pFirst, &g_vCharaSpSD[4]);
  EXPECT_NE(qmtest::ReportText().find("err V[2] ( 2 ,"), std::string::npos);
  EXPECT_EQ(g.m_bOwnCell, 1);
  EXPECT_EQ(g.m_nCellScale, 2);
  EXPECT_EQ(g.m_nSrcX, 64);
  EXPECT_EQ(g.m_nSrcY, 64);
}

TEST_F(GraphicSelect, KindsWithoutAPictureSelectNoSurface) {
  // These kinds select no surface and leave m_pChosen null.
  for (int nKind : {5, -1, 127}) {
    cGraphic g;
    g.Select(1, nKind, 0, 0, nullptr, 0);
    EXPECT_FALSE(g.HasSurface()) << nKind;
    EXPECT_EQ(g.m_pChosen, nullptr) << nKind;
  }
  // A dedicated bitmap the stage does not have is reported.
  for (int a : {0, 3, 2147483647}) {
    cGraphic g;
    // Graphic numbers 0, 3 and 2147483647 each select no dedicated surface and are reported.
    g.Select(1, 4, a, 0, nullptr, 0);
    EXPECT_FALSE(g.HasSurface()) << a;
    EXPECT_NE(qmtest::ReportText().find("err V[" + std::to_string(a) + "] ( 2 ,"), std::string::npos) << a;
  }
}

}  // namespace
