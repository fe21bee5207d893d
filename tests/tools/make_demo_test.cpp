#include "../../tools/demo/demo_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "base/path_table.h"
#include "base/util.h"
#include "data/common_palette.h"
#include "data/data_paths.h"
#include "data/save_data.h"
#include "data/stage_file.h"
#include "flow/effect_inst.h"
#include "frontend/world_map_scene.h"
#include "host/dialog/message_box.h"
#include "host/gdi/bitmap.h"
#include "host/msg/messages.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/surface_table.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/midi_data.h"
#include "platform/sound/sound_effect.h"
#include "program/scene_manager.h"
#include "stage/harness/scene_harness.h"
#include "stage/npc.h"
#include "stage/palette_anim.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmtest;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> FolderFiles(const fs::path& root) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) m[fs::relative(e.path(), root).generic_string()] = ReadAll(e.path());
  return m;
}

struct MakeDemo : ::testing::Test {
  TempDir dir;
  std::vector<std::string> vecBox;
  MakeDemo() {
    HostResetThreadQueue();
    SetMessageBoxResponder([this](const std::string& strText, const std::string&, UINT) {
      vecBox.push_back(strText);
      return IDOK;
    });
  }
  ~MakeDemo() override {
    SetMessageBoxResponder({});
    HostResetThreadQueue();
    g_Database = cDatabase();
    g_CommonPalette = cEdPalette();
    g_EdStage = cEdStage();
    g_EdStageStart = cEdStage();
  }
};

TEST_F(MakeDemo, TwoRunsWriteTheSameFolder) {
  ASSERT_TRUE(demo::MakeDemoProject((dir.Path() / "a").string()));
  ASSERT_TRUE(demo::MakeDemoProject((dir.Path() / "b" / "c").string()));
  EXPECT_EQ(fs::current_path(), dir.Path());
  auto a = FolderFiles(dir.Path() / "a");
  auto b = FolderFiles(dir.Path() / "b" / "c");
  EXPECT_GT(a.size(), 60u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    ASSERT_TRUE(b.count(name)) << name;
    EXPECT_TRUE(b[name] == bytes) << name;
  }
  // Writing over an existing demo gives the same folder again.
  ASSERT_TRUE(demo::MakeDemoProject((dir.Path() / "a").string()));
  EXPECT_TRUE(FolderFiles(dir.Path() / "a") == a);
}

TEST_F(MakeDemo, EveryFileLoadsWithTheSystemsReaders) {
  ASSERT_TRUE(demo::MakeDemoProject((dir.Path() / "demo").string()));
  fs::current_path(dir.Path() / "demo");
  InvalidatePathCache();

  // Settings: the keys of the project's key table, Direct3D in a 32-bit window, closed by "Exit".
  const std::string strIni = ReadAll("System.ini");
  EXPECT_NE(strIni.find("Direct3D=1\nWindowMode=1\nBpp=32\n"), std::string::npos);
  EXPECT_TRUE(strIni.ends_with("\nExit\n"));
  // The program opens on its title.
  EXPECT_EQ(strIni.find("FreeStage="), std::string::npos);

  cSystemData sd;
  ASSERT_EQ(sd.Load(g_astrPath[35]), 1);
  EXPECT_EQ(sd.m_strTitle, "Quillmarsh Demo");
  ASSERT_EQ(sd.m_vecSysSound.size(), 17u);
  ASSERT_EQ(sd.m_vecIniKey.size(), 10u);
  for (const char* szKey : {"Direct3D", "WindowMode", "Bpp"}) {
    bool bFound = false;
    for (const auto& k : sd.m_vecIniKey) bFound = bFound || k.m_strKey == szKey;
    EXPECT_TRUE(bFound) << szKey;
  }
  EXPECT_EQ(sd.m_vecSysBgm[0], 1);
  EXPECT_EQ(sd.m_bExtraLife, 1);  // an extra life every 100 points
  EXPECT_EQ(sd.m_nExtraLifeStep, 100);
  // The title shows the mode picture's rows for free play, replay and the end only.
  EXPECT_EQ(sd.m_bModePicture, 1);
  std::vector<int> vecEnabled;
  for (const cCmd& c : sd.m_vecTitleCmd) vecEnabled.push_back(c.m_bEnable);
  EXPECT_EQ(vecEnabled, (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));

  ASSERT_EQ(g_Database.Load(), 1);
  ASSERT_EQ(g_Database.RowCount(DB_ANIMESET), 3);  // the default row, the hero's and the walkers'
  EXPECT_EQ(g_Database.m_vecAnimeSet[2].m_vecState[1].m_vecFrame.size(), 2u);
  ASSERT_EQ(g_Database.RowCount(DB_SOUND), 2);
  ASSERT_EQ(g_Database.RowCount(DB_BGM), 2);
  EXPECT_EQ(g_Database.m_vecBgm[1].m_strFile, "bgm\\Title.mid");
  // The hit spark and the burst, each frame a picture cell of the row's size.
  ASSERT_EQ(g_Database.RowCount(DB_EFFECT), 3);
  for (int i : {1, 2}) {
    const cEdEffect& e = g_Database.m_vecEffect[static_cast<size_t>(i)];
    cBitmap bmp;
    ASSERT_TRUE(LoadBitmapFile(e.m_strFile, bmp)) << e.m_strFile;
    EXPECT_EQ(bmp.m_nWidth, e.m_nWidth * static_cast<int>(e.m_vecFrame.size())) << i;
    EXPECT_EQ(bmp.m_nHeight, e.m_nHeight) << i;
  }
  // Stage 1's card picture, a sideways shake and a calming sideways wave.
  ASSERT_GE(g_Database.RowCount(DB_PICTURE), 2);
  EXPECT_EQ(g_Database.m_vecPicture[demo::PICTURE_STAGE1].m_strName, "Stage1");
  cBitmap cardBmp;
  ASSERT_TRUE(LoadBitmapFile(g_Database.m_vecPicture[demo::PICTURE_STAGE1].m_strFile, cardBmp));
  EXPECT_EQ(cardBmp.m_nWidth, 160);
  ASSERT_GE(g_Database.RowCount(DB_SCREFFECT), 3);
  const cEdScrEffect& shake = g_Database.m_vecScrEffect[demo::SCREFFECT_SHAKE];
  const cEdScrEffect& wave = g_Database.m_vecScrEffect[demo::SCREFFECT_WAVE];
  EXPECT_EQ(shake.m_strName, "Shake");
  EXPECT_EQ(shake.m_nKind, 2);
  EXPECT_GT(shake.m_anParam[0], 0);
  EXPECT_GT(shake.m_anParam[1], 0);
  EXPECT_EQ(wave.m_strName, "Wave");
  EXPECT_EQ(wave.m_nKind, 6);
  EXPECT_GT(wave.m_anParam[1], wave.m_anParam[2]);  // calming

  cWorldMapData wm;
  ASSERT_EQ(wm.Load(g_astrPath[13]), 1);
  EXPECT_EQ(wm.m_nWidth, demo::MAP_WIDTH);
  EXPECT_EQ(wm.GetCell(wm.m_nStartX, wm.m_nStartY), 6);
  ASSERT_EQ(wm.m_vecEvent.size(), 4u);  // the three stages and the gate
  ASSERT_EQ(wm.m_vecEvent[0].m_vecStage.size(), 1u);
  EXPECT_EQ(wm.m_vecEvent[0].m_vecStage[0].m_strStage, "data\\stg4\\c01-1.stg4");

  ASSERT_EQ(LoadCommonPalette(g_astrPath[7].c_str()), 1);
  EXPECT_EQ(g_CommonPalette.m_vecPalChara.size(), 2u);
  ASSERT_EQ(g_CommonPalette.m_vecPalItem.size(), 4u);
  EXPECT_EQ(g_CommonPalette.m_vecPalItem[3].m_strName, "Heart");

  // The stage as the world map loads it: the newest numbered file of the entry's name.
  ASSERT_EQ(LoadStageFile("data\\stg4\\c01-1.stg4", 1, &g_EdStageStart), 1);
  EXPECT_TRUE(vecBox.empty());
  EXPECT_EQ(g_EdStage.m_nWidth, demo::STAGE_WIDTH);
  ASSERT_TRUE(g_EdStage.HasHero());
  EXPECT_EQ(g_EdStage.m_nExtentX, 32 * demo::STAGE_WIDTH);
  EXPECT_EQ(g_EdStage.m_nExtentY, 32 * demo::STAGE_HEIGHT);
  EXPECT_EQ(g_EdStage.m_bIntroStage, 1);
  const cEdChara& hero = g_EdStage.m_vecPlacedChara[static_cast<size_t>(g_EdStage.GetHeroIndex())];
  EXPECT_EQ(hero.m_nDirection, 1);
  // The eighth plays the jump sound, the ninth opens the coin counter, the tenth shows the card.
  ASSERT_EQ(hero.m_vecFlow.size(), 10u);
  EXPECT_EQ(hero.m_vecFlow[7].m_vecCmd[0].m_nKind, 35);
  const cEdCmd& counter = hero.m_vecFlow[8].m_vecCmd[0];
  EXPECT_EQ(counter.m_nKind, 19);
  EXPECT_EQ(counter.m_strText, "Coins #C1_3Z");
  ASSERT_EQ(counter.m_vecParam.size(), 18u);
  for (auto [i, v] : {std::pair{6, 1}, {8, 0}, {9, 1}, {10, 1}, {11, 1}, {16, 30}}) EXPECT_EQ(counter.m_vecParam[i], v) << i;
  const cEdCmd& card = hero.m_vecFlow[9].m_vecCmd[0];
  EXPECT_EQ(card.m_nKind, 32);
  ASSERT_EQ(card.m_vecParam.size(), 15u);
  // Picture 1 for a time of 2 s, not holding the game.
  for (auto [i, v] : {std::pair{0, demo::PICTURE_STAGE1}, {8, 2}, {9, 20}, {10, 0}}) EXPECT_EQ(card.m_vecParam[i], v) << i;
  EXPECT_EQ(hero.m_vecFlow[0].m_vecCmd[0].m_nKind, 2);
  EXPECT_EQ(hero.m_vecFlow[4].m_vecCmd[0].m_nKind, 11);  // the shot on button 2
  EXPECT_EQ(hero.m_vecFlow[5].m_vecCmd[0].m_nKind, 12);  // the sword on button 3
  EXPECT_EQ(hero.m_vecFlow[2].m_vecCmd[0].m_nKind, 10);
  EXPECT_EQ(hero.m_vecFlow[2].m_vecCmd[0].m_vecParam.size(), 5u);
  // The dash takes its angle from a stage variable through an arrange; a status condition on HP
  // starts the recovery.
  ASSERT_EQ(hero.m_vecFlow[3].m_vecCmd.size(), 4u);
  EXPECT_EQ(hero.m_vecFlow[3].m_vecCmd[2].m_nKind, CMD_ARRANGE);
  EXPECT_EQ(hero.m_vecFlow[3].m_vecCmd[2].m_vecParam, (std::vector<int32_t>{2, 4, 0, 1, 1}));
  EXPECT_EQ(hero.m_vecFlow[3].m_vecCmd[3].m_nKind, 2);
  ASSERT_EQ(hero.m_vecFlow[6].m_vecCond.size(), 1u);
  EXPECT_EQ(hero.m_vecFlow[6].m_vecCond[0].m_nKind, COND_STATUS);
  ASSERT_FALSE(hero.m_vecFlow[6].m_vecCmd.empty());  // "Careful!" for two seconds, the game not held
  EXPECT_EQ(hero.m_vecFlow[6].m_vecCmd[0].m_nKind, 19);
  EXPECT_EQ(hero.m_vecFlow[6].m_vecCmd[0].m_strText, "Careful!");
  EXPECT_EQ(hero.m_vecFlow[6].m_vecCmd[0].m_vecParam[8], 0);
  bool bGoal = false;
  for (const auto& it : g_EdStage.m_vecPlacedItem)
    for (const auto& cmd : it.m_vecCmd) bGoal = bGoal || (cmd.IsItemCmd() && cmd.m_nKind == 2);
  EXPECT_TRUE(bGoal);
  // The stage's items by name: the coins score through a status operation, the heart inherits the
  // common palette's whole, the sign shows a key-wait message each touch.
  std::map<std::string, const cEdItem*> mapItem;
  for (const auto& it : g_EdStage.m_vecPlacedItem) mapItem[it.m_strName] = &it;
  ASSERT_TRUE(mapItem.count("Coin") && mapItem.count("Heart") && mapItem.count("Sign"));
  ASSERT_EQ(mapItem["Coin"]->m_vecCmd.size(), 2u);
  EXPECT_EQ(mapItem["Coin"]->m_vecCmd[1].m_nKind, 7);
  const cEdItem& heart = *mapItem["Heart"];
  EXPECT_EQ(heart.m_nCell, g_CommonPalette.m_vecPalItem[3].m_nCell);
  ASSERT_EQ(heart.m_vecCmd.size(), 2u);
  EXPECT_EQ(heart.m_vecCmd[0].m_nKind, 7);
  EXPECT_EQ(heart.m_vecCmd[1].m_nKind, 16);  // the wave
  EXPECT_EQ(heart.m_vecCmd[1].m_vecParam, (std::vector<int32_t>{demo::SCREFFECT_WAVE, 0, 0}));
  const cEdItem& sign = *mapItem["Sign"];
  EXPECT_EQ(sign.m_nTakeMode, 1);
  ASSERT_EQ(sign.m_vecCmd.size(), 1u);
  EXPECT_EQ(sign.m_vecCmd[0].m_nKind, 4);
  EXPECT_EQ(sign.m_vecCmd[0].m_vecParam[8], 1);
  // Two block characters: the platform and the crusher, which shakes the screen.
  std::map<std::string, const cEdChara*> mapBlockChara;
  for (const auto& c : g_EdStage.m_vecPlacedChara)
    if (c.m_bBlockChara) mapBlockChara[c.m_strName] = &c;
  ASSERT_EQ(mapBlockChara.size(), 2u);
  ASSERT_TRUE(mapBlockChara.count("Platform") && mapBlockChara.count("Crusher"));
  const cEdChara& crusher = *mapBlockChara["Crusher"];
  EXPECT_GT(crusher.m_nPower, 0);
  EXPECT_GT(crusher.m_nX, 37);  // beyond the goal, out of the way
  ASSERT_EQ(crusher.m_vecFlow.size(), 1u);
  ASSERT_EQ(crusher.m_vecFlow[0].m_vecCmd.size(), 5u);
  EXPECT_EQ(crusher.m_vecFlow[0].m_vecCmd[2].m_nKind, 31);  // the shake, after the drop
  EXPECT_EQ(crusher.m_vecFlow[0].m_vecCmd[2].m_vecParam, (std::vector<int32_t>{demo::SCREFFECT_SHAKE, 0, 0}));
  EXPECT_GT(g_EdStage.m_vecPlacedBlock.size(), 2u * demo::STAGE_WIDTH - 4);
  // Characters of faction 2 (walkers on the ledge and in the air, a flyer, a charger, a ghost, a
  // hunter, the goal's herald, a turret, a summoner and the crusher), a deadly gap bottom, a gate
  // they pass.
  int nWalkers = 0, nDeadly = 0, nGates = 0;
  for (const auto& c : g_EdStage.m_vecPlacedChara) nWalkers += c.m_nControl == 1 && c.m_nPassGroup == 2;
  for (const auto& b : g_EdStage.m_vecPlacedBlock) {
    nDeadly += b.m_nHitType == 2;
    nGates += b.m_nHitType == 1 && b.m_nPassGroup == 2;
  }
  EXPECT_EQ(nWalkers, 11);
  EXPECT_EQ(nDeadly, 2);
  EXPECT_EQ(nGates, 2);
  // From the hero's column the floor pushes right up to a jump block.
  std::map<int, int> mapFloor;  // column -> effect of the row-13 block
  for (const auto& b : g_EdStage.m_vecPlacedBlock)
    if (b.m_nY == 13) mapFloor[b.m_nX] = b.m_nAction;
  int x = hero.m_nX;
  while (mapFloor[x] == 5) ++x;
  EXPECT_GE(x - hero.m_nX, 2);
  EXPECT_EQ(mapFloor[x], 1);
  EXPECT_TRUE(fs::exists("default/stg4/c01-1.stg4_807"));

  // Every picture of the system table that is not optional, and the stage background.
  for (int i = 0; i < SYSTEM_SD_COUNT; ++i) {
    const DDSURFACEINFO& info = g_SystemSDInfo[i];
    if (info.bOptional || std::string(info.szFileName) == "E") continue;
    cBitmap bmp;
    ASSERT_TRUE(LoadBitmapFile(info.szFileName, bmp)) << info.szFileName;
    EXPECT_EQ(bmp.m_nBitCount, 8) << info.szFileName;
  }
  cBitmap pal;
  ASSERT_TRUE(LoadBitmapFile("bmp\\plt\\Palette.bmp", pal));
  EXPECT_EQ(pal.m_nWidth, 16);
  EXPECT_EQ(pal.m_nHeight, 24);  // the palette block lies in rows 8..23
  EXPECT_EQ(pal.m_vecIndex[0], 0);
  EXPECT_EQ(pal.m_vecIndex[9 * 16 + 1], 17);
  cBitmap title, sky;
  ASSERT_TRUE(LoadBitmapFile("bmp\\Title.bmp", title));
  EXPECT_EQ(title.m_nWidth, 640);
  EXPECT_EQ(title.m_nHeight, 480);
  EXPECT_TRUE(LoadBitmapFile(g_EdStage.m_vecBackground[0].m_strPicture, sky));

  // The 17 system sounds and the database sound, and the title tune.
  for (int i = 0; i < 17; ++i) {
    WAVEDATA w{};
    ASSERT_TRUE(DS_LoadWave(sd.m_vecSysSound[static_cast<size_t>(i)].c_str(), &w)) << i;
    EXPECT_EQ(w.wfx.wFormatTag, 1);
    EXPECT_GT(w.dwSize, 500u);
  }
  WAVEDATA coin{};
  EXPECT_TRUE(DS_LoadWave(g_Database.m_vecSound[1].m_strFile.c_str(), &coin));
  cMidiData midi(g_Database.m_vecBgm[1].m_strFile.c_str());
  EXPECT_TRUE(midi.HasImage());
  EXPECT_TRUE(vecBox.empty());
}

// The contrast of two colours as WCAG 2 measures it: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, the lighter over the darker.
double Contrast(RGBTRIPLE a, RGBTRIPLE b) {
  auto lin = [](BYTE v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  auto lum = [&](RGBTRIPLE t) { return 0.2126 * lin(t.rgbtRed) + 0.7152 * lin(t.rgbtGreen) + 0.0722 * lin(t.rgbtBlue); };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette entries in a rectangle of a picture.
std::set<uint8_t> ColoursIn(const demo::cCanvas& c, int x, int y, int w, int h) {
  std::set<uint8_t> set;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set.insert(c.At(i, j));
  return set;
}

// Every text of the demo reads at 4.5:1 or better against what is behind it: the fonts' colour
// against the box picture, the status panel's band and the menu scenes' background; each text drawn
// into a picture against the rest of its box, in which nothing is transparent for the stage to show
// through.
TEST(MakeDemoPictures, EveryTextReadsAtFourAndAHalfToOneOrBetter) {
  const std::vector<RGBTRIPLE> pal = demo::DemoPalette();
  std::set<uint8_t> behindFont = ColoursIn(demo::WindowPicture(), 0, 0, 640, 480);
  behindFont.merge(ColoursIn(demo::StatusWindowPicture(), 0, 0, 640, 19));
  behindFont.insert(16);  // the menu scenes' background
  for (uint8_t n : behindFont) EXPECT_GE(Contrast(pal[demo::COL_TEXT], pal[n]), 4.5) << int{n};

  struct PICTURE {
    const char* szName;
    demo::cCanvas canvas;
    std::vector<demo::PICTURETEXT> vecText;
    bool bOverStage;  // drawn over a stage: no transparent pixel in a text's box
  } pictures[] = {
      {"Title", demo::TitlePicture(), {std::begin(demo::kTitleTexts), std::end(demo::kTitleTexts)}, false},
      {"Word", demo::WordPicture(), demo::WordTexts(), true},
  };
  for (const PICTURE& p : pictures) {
    for (const demo::PICTURETEXT& t : p.vecText) {
      SCOPED_TRACE(std::string(p.szName) + ": " + t.sz);
      const std::set<uint8_t> behind = ColoursIn(p.canvas, t.x, t.y, t.w, t.h);
      EXPECT_EQ(behind.count(t.col), 1u);  // the text is there
      for (uint8_t n : behind) {
        if (n == t.col || n == t.shadow) continue;
        EXPECT_FALSE(p.bOverStage && n == demo::COL_KEY);
        EXPECT_GE(Contrast(pal[t.col], pal[n]), 4.5) << int{n};
      }
    }
  }
}

}  // namespace

namespace {

// The demo stage plays: its walkers patrol the brick ledge and turn at its ends.
TEST(MakeDemoPlay, TheStagePlaysAndAWalkerTurnsAtAnEdge) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  cEdStage stage = demo::DemoStage();
  stage.m_bIntroStart = 0;
  h.Load(stage);
  h.Start(qmstage::eSTART::TEST_PLAY);
  std::map<const cNpc*, int> mapDir;
  int nTurns = 0;
  for (int i = 0; i < 400; ++i) {
    h.Run("1");
    for (const cNpc& npc : g_lstNpc) {
      if (npc.m_Def.m_strName != "Walker") continue;
      auto [it, bNew] = mapDir.emplace(&npc, npc.m_nDir);
      if (!bNew && it->second != npc.m_nDir) ++nTurns;
      it->second = npc.m_nDir;
    }
  }
  ASSERT_NE(g_lpStageScene, nullptr);
  EXPECT_GT(g_lpStageScene->m_nFrame, 300);
  EXPECT_GE(mapDir.size(), 2u);
  EXPECT_GT(nTurns, 0);
}

}  // namespace

namespace {

// The demo hero fires on button 2 and swings its sword on button 3; the turret and the summoner
// wake in view and fire at the hero and call bats.
TEST(MakeDemoPlay, TheHeroShootsAndSwingsAndTheTurretAndSummonerAct) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  cEdStage stage = demo::DemoStage();
  stage.m_bIntroStage = stage.m_bIntroStart = 0;
  stage.m_vecPlacedChara[static_cast<size_t>(stage.GetHeroIndex())].m_nX = 28;  // by the turret
  h.Load(stage);
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("10");
  ASSERT_NE(g_lpStageScene, nullptr);
  bool bHeroShot = false, bSword = false, bTurretShot = false, bBat = false;
  for (int i = 0; i < 240; ++i) {
    h.Run(i == 2 ? "1 X" : i == 20 ? "1 C" : "1");
    for (const cShot& s : g_lpStageScene->m_lstShot) {
      bHeroShot = bHeroShot || (s.m_bShot && s.m_nControl == 0);
      bSword = bSword || !s.m_bShot;
      bTurretShot = bTurretShot || (s.m_bShot && s.m_nControl != 0);
    }
    for (const cNpc& npc : g_lstNpc) bBat = bBat || npc.m_Def.m_strName == "Bat";
  }
  EXPECT_TRUE(bHeroShot);
  EXPECT_TRUE(bSword);
  EXPECT_TRUE(bTurretShot);
  EXPECT_TRUE(bBat);
}

}  // namespace

namespace {

// In play: a coin taken by the hero adds ten points and one to the counter the hero's window
// shows at the top of the screen, and the platform goes to and fro over the gap.
TEST(MakeDemoPlay, CoinsScoreTheCounterShowsAndThePlatformMoves) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  cEdStage stage = demo::DemoStage();
  stage.m_bIntroStage = stage.m_bIntroStart = 0;
  cEdChara& hero = stage.m_vecPlacedChara[static_cast<size_t>(stage.GetHeroIndex())];
  hero.m_nX = 8;  // above the coins on the brick ledge
  hero.m_nY = 7;
  h.Load(stage);
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("10");
  ASSERT_NE(g_lpStageScene, nullptr);
  const int nScore = g_SaveData.m_nScore;
  double dMin = 1e9, dMax = -1e9;
  for (int i = 0; i < 150; ++i) {
    h.Run("1");
    for (const cNpc& npc : g_lstNpc)
      if (npc.m_Def.m_strName == "Platform") {
        dMin = std::min(dMin, npc.m_dX);
        dMax = std::max(dMax, npc.m_dX);
      }
  }
  EXPECT_GE(g_SaveData.m_nScore - nScore, 10);
  EXPECT_EQ((g_SaveData.m_nScore - nScore) % 10, 0);
  ASSERT_EQ(g_lpStageScene->m_lstMsgWindow.size(), 1u);  // the counter, for the whole stage
  EXPECT_GT(dMax - dMin, 15.0);
  EXPECT_GE(dMin, (18 + 10) * 32 - 1.0);  // stage coordinates start ten blocks out
  EXPECT_LE(dMax, (20 + 10) * 32 + 1.0);
}

}  // namespace

namespace {

// The demo as a whole game: every title mode, the six option labels, replays, rankings of score
// and clear time for the story and the challenge, and the challenge's three worlds, which are the
// story's stages.
// One blend table for each palette choice of the options, made from the demo palette as that
// choice arranges it: an entry shows the two numbers mixed half and half, as the offered colour
// nearest to their mean; the transparent number 0 leaves the other one and is never a mix.
TEST_F(MakeDemo, BlendTablesMixEveryPaletteChoiceHalfAndHalf) {
  ASSERT_TRUE(demo::MakeDemoProject((dir.Path() / "demo").string()));
  const std::vector<RGBTRIPLE> vecPal = demo::DemoPalette();
  auto distance = [](const PALETTEENTRY& e, int r, int g, int b) {
    return (e.peRed - r) * (e.peRed - r) + (e.peGreen - g) * (e.peGreen - g) + (e.peBlue - b) * (e.peBlue - b);
  };
  for (int nPal = 0; nPal <= HBT_PALETTE_MAX; ++nPal) {
    SCOPED_TRACE(nPal);
    char szFile[32];
    std::snprintf(szFile, sizeof szFile, "demo/bmp/hbt/hbt%02d.dat", nPal);
    const std::string strTable = ReadAll(dir.Path() / szFile);
    ASSERT_EQ(strTable.size(), size_t{HBT_TABLE_SIZE});
    auto at = [&](int d, int s) { return static_cast<uint8_t>(strTable[static_cast<size_t>(d * 256 + s)]); };
    PALETTEENTRY aPal[256];
    for (size_t i = 0; i < 256; ++i)
      aPal[i] = PALETTEENTRY{vecPal[i].rgbtRed, vecPal[i].rgbtGreen, vecPal[i].rgbtBlue, 0};
    ArrangeHbtPalette(aPal, nPal);
    EXPECT_EQ(at(demo::COL_BLACK, demo::COL_WHITE), demo::COL_GREY);
    for (int k = 0; k < 256; ++k) {
      EXPECT_EQ(at(0, k), k);
      EXPECT_EQ(at(k, 0), k);
    }
    for (int d = 1; d < 256; d += 7)
      for (int s = 1; s < 256; s += 5) {
        const uint8_t v = at(d, s);
        ASSERT_NE(v, 0) << d << " " << s;
        EXPECT_EQ(v, at(s, d));
        const int r = (aPal[d].peRed + aPal[s].peRed) >> 1, g = (aPal[d].peGreen + aPal[s].peGreen) >> 1,
                  b = (aPal[d].peBlue + aPal[s].peBlue) >> 1;
        int nBest = 1 << 30;
        for (int i = 1; i < 256; ++i) nBest = std::min(nBest, distance(aPal[i], r, g, b));
        EXPECT_EQ(distance(aPal[v], r, g, b), nBest) << d << " " << s;
      }
  }
}

TEST_F(MakeDemo, SettingsMakeAWholeGameOfThreeWorlds) {
  ASSERT_TRUE(demo::MakeDemoProject((dir.Path() / "demo").string()));
  fs::current_path(dir.Path() / "demo");
  InvalidatePathCache();
  cSystemData sd;
  ASSERT_EQ(sd.Load(g_astrPath[35]), 1);
  ASSERT_EQ(sd.m_vecTitleCmd.size(), 7u);
  for (const cCmd& mode : sd.m_vecTitleCmd) EXPECT_EQ(mode.m_bEnable, 1);
  std::vector<std::string> vecOption;
  for (const cCmd& item : sd.m_vecOptionCmd) {
    EXPECT_EQ(item.m_bEnable, 1);
    vecOption.push_back(item.m_strText);
  }
  EXPECT_EQ(vecOption, (std::vector<std::string>{"PALETTE", "MUSIC", "VOLUME", "RANKING", "NAME", "BACK"}));
  EXPECT_EQ(sd.m_bRecordReplay, 1);
  // Categories: story, challenge, free play, replay. Genres: score, time left, clear time, HP, SP.
  const std::vector<uint8_t> vecRanked = {1, 0, 1, 0, 0}, vecNone(5, 0);
  ASSERT_EQ(sd.m_vecRankSetting.size(), 4u);
  for (size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(sd.m_vecRankSetting[c].m_bRanking, c <= 1 ? 1 : 0) << c;
    EXPECT_EQ(sd.m_vecRankSetting[c].m_vecGenre, c <= 1 ? vecRanked : vecNone) << c;
  }
  EXPECT_EQ(sd.m_nStageCount, 3);
  EXPECT_EQ(sd.m_bAllStagesOpen, 0);
  // World n of the challenge is the first part of stage n, as the stage select names it.
  for (int n = 1; n <= sd.m_nStageCount; ++n) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "data\\stg4\\c%02d-1.stg4", n);
    ASSERT_EQ(LoadStageFile(szName, 1, &g_EdStageStart), 1) << szName;
    EXPECT_TRUE(g_EdStage.HasHero()) << szName;
  }
  // Stage 2's second part is a file of its own, found the way the stage end looks for the next part.
  std::string strNext;
  EXPECT_TRUE(FindLatestVersionFileStr(strNext, "data\\stg4\\c02-2.stg4", "stg4"));
  EXPECT_EQ(strNext, "data\\stg4\\c02-2.stg4_807");
  EXPECT_FALSE(FindLatestVersionFileStr(strNext, "data\\stg4\\c02-3.stg4", "stg4"));
  EXPECT_TRUE(fs::exists("default/stg4/c03-1.stg4_807"));
  // The ending picture's row of the Picture database, after the rows before it.
  ASSERT_EQ(g_Database.Load(), 1);
  ASSERT_EQ(g_Database.m_vecPicture.size(), static_cast<size_t>(demo::PICTURE_ENDING + 1));
  cBitmap ending;
  ASSERT_TRUE(LoadBitmapFile(g_Database.m_vecPicture[demo::PICTURE_ENDING].m_strFile, ending));
  EXPECT_EQ(ending.m_nWidth, 320);
  EXPECT_TRUE(vecBox.empty());
}

// On the map, stage 1 is open from the start; a gate behind it blocks the only way on until stage
// 1 is cleared; stage 2 appears then, and stage 3 once stage 2 is cleared. Stage 3's clear returns
// to the title.
TEST_F(MakeDemo, MapOpensTheWayStageByStage) {
  cWorldMapData wm = demo::DemoWorldMap();
  std::map<int, cWorldEvent*> mapAt;  // by column, all on the path's row
  for (cWorldEvent& ev : wm.m_vecEvent) {
    EXPECT_EQ(ev.m_nY, wm.m_nStartY);
    mapAt[ev.m_nX] = &ev;
  }
  ASSERT_EQ(mapAt.size(), 4u);
  auto it = mapAt.begin();
  cWorldEvent& stage1 = *(it++)->second;
  cWorldEvent& gate = *(it++)->second;
  cWorldEvent& stage2 = *(it++)->second;
  cWorldEvent& stage3 = *(it++)->second;
  EXPECT_GT(stage1.m_nX, wm.m_nStartX);
  // The path joins them all; the gate's column is wall everywhere else.
  for (int x = wm.m_nStartX; x <= stage3.m_nX; ++x) EXPECT_EQ(wm.m_vecChip[static_cast<size_t>(wm.GetCell(x, wm.m_nStartY))].m_bBlocked, 0) << x;
  for (int y = 0; y < wm.m_nHeight; ++y) {
    if (y == wm.m_nStartY) continue;
    EXPECT_EQ(wm.m_vecChip[static_cast<size_t>(wm.GetCell(gate.m_nX, y))].m_bBlocked, 1) << y;
  }

  struct CASE {
    int nFlags;  // world flags 1..n set
    int nGateKind;
    bool bStage2, bStage3;
  } cases[] = {{0, 2, false, false}, {1, 5, true, false}, {2, 5, true, true}, {3, 5, true, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.nFlags);
    g_SaveData.SetDefault();
    for (int f = 1; f <= c.nFlags; ++f) g_SaveData.m_vecWorldFlag[static_cast<size_t>(f)] = 1;
    const cWorldEventStage* p1 = cWorldMapScene::FindStageEntry(&stage1);
    const cWorldEventStage* pGate = cWorldMapScene::FindStageEntry(&gate);
    ASSERT_TRUE(p1 && pGate);
    EXPECT_EQ(p1->m_strStage, "data\\stg4\\c01-1.stg4");
    EXPECT_EQ(pGate->m_nKind, c.nGateKind);
    EXPECT_EQ(cWorldMapScene::FindStageEntry(&stage2) != nullptr, c.bStage2);
    EXPECT_EQ(cWorldMapScene::FindStageEntry(&stage3) != nullptr, c.bStage3);
  }
  g_SaveData.SetDefault();
  struct ENTRY {
    const cWorldEvent* pEvent;
    int nStageNo, bAsk, nAfterClear;
    const char* szStage;
  } entries[] = {{&stage1, 1, 1, 0, "data\\stg4\\c01-1.stg4"},
                 {&stage2, 2, 0, 0, "data\\stg4\\c02-1.stg4"},
                 {&stage3, 3, 0, 2, "data\\stg4\\c03-1.stg4"}};
  for (const ENTRY& e : entries) {
    ASSERT_EQ(e.pEvent->m_vecStage.size(), 1u);
    const cWorldEventStage& st = e.pEvent->m_vecStage[0];
    EXPECT_EQ(st.m_nKind, 0) << e.szStage;
    EXPECT_EQ(st.m_nStageNo, e.nStageNo) << e.szStage;
    EXPECT_EQ(st.m_nFlag, e.nStageNo - 1) << e.szStage;
    EXPECT_EQ(st.m_bAsk, e.bAsk) << e.szStage;
    EXPECT_EQ(st.m_nAfterClear, e.nAfterClear) << e.szStage;
    EXPECT_EQ(st.m_strStage, e.szStage);
  }
}

}  // namespace

namespace {

// A script that holds right and, every half second, jumps (Z held 12 frames) or fires (X tapped
// every 8 frames), then waits, presses Z once and waits again.
std::string HoldRightScript(bool bFire, int nRepeats) {
  std::string s;
  for (int i = 0; i < nRepeats; ++i) s += bFire ? "4 R X, 4 R," : "12 R Z, 18 R,";
  return s + "60, 1 Z, 120";
}

// Stage 2 in free play: holding right and jumping now and then clears part 1, which goes on into
// part 2; clearing that ends the series (free play goes back to the title).
TEST(MakeDemoPlay, StageTwoIsClearedByWalkingAndJumpingThroughBothParts) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  h.UseStageFile(demo::kStage2File1);
  h.Start(qmstage::eSTART::FREE);
  std::vector<std::string> vecPart;
  for (int n = 1; n <= 1000; ++n)
    h.Before(n, [&] {
      if (g_lpStageScene && (vecPart.empty() || vecPart.back() != g_EdStage.m_strName)) vecPart.push_back(g_EdStage.m_strName);
    });
  h.Run(HoldRightScript(false, 34));
  EXPECT_EQ(vecPart, (std::vector<std::string>{"c02-1", "c02-2"}));
  int nClears = 0, nMinHp = 99;
  for (size_t i = 1; i < h.Trace().size(); ++i) {
    const qmstage::TRACE& t = h.Trace()[i];
    nClears += t.nScene == SCENE_STAGE && t.nState == cStageScene::STATE_CLEAR && h.Trace()[i - 1].nState != t.nState;
    if (t.bHero && t.nScene == SCENE_STAGE) nMinHp = std::min(nMinHp, t.nHp);
  }
  EXPECT_EQ(nClears, 2);
  EXPECT_EQ(nMinHp, 3);  // nothing in either part hurts
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
}

// Stage 3 in the story, entered from its map entry: the boss fires at the hero, shows its HP gauge
// when hit, and falls to the hero's shots. Its defeat shows the ending picture and a message that
// holds the game until Z; then the stage is cleared, its world flag set, and the game returns to
// the title.
TEST(MakeDemoPlay, StageThreeBossFallsToShotsAndTheEndingLeadsToTheTitle) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  h.UseStageFile(demo::kStage3File);
  h.Start(qmstage::eSTART::STORY, 3);
  struct RESTORE {
    cWorldMapData map = g_WorldMapData;
    ~RESTORE() {
      g_SaveData.m_pWorldEntry = nullptr;
      g_WorldMapData = map;
    }
  } restore;
  g_WorldMapData = demo::DemoWorldMap();
  g_SaveData.m_pWorldEntry = &g_WorldMapData.m_vecEvent.back().m_vecStage[0];
  g_SaveData.m_nStage = g_SaveData.m_pWorldEntry->m_nStageNo;
  bool bBossShot = false, bGauge = false, bBossDead = false;
  for (int n = 1; n <= 600; ++n)
    h.Before(n, [&] {
      if (!g_lpStageScene) return;
      for (const cShot& s : g_lpStageScene->m_lstShot) bBossShot = bBossShot || (s.m_bShot && s.m_nControl != 0);
      for (const cNpc& npc : g_lstNpc) {
        if (npc.m_Def.m_strName != "Boss") continue;
        bGauge = bGauge || (npc.m_nHp < demo::BOSS_HP && npc.m_HpGauge.nFrames > 0);
        bBossDead = npc.m_nHp <= 0;
      }
    });
  h.Run(HoldRightScript(true, 80));
  EXPECT_TRUE(bBossShot);
  EXPECT_TRUE(bGauge);
  EXPECT_TRUE(bBossDead);
  // The ending holds the play state, the picture and the message on show, until the Z press.
  size_t nWaitFrom = 0, nClear = 0;
  for (size_t i = 0; i < h.Trace().size(); ++i) {
    const qmstage::TRACE& t = h.Trace()[i];
    if (!nWaitFrom && t.nPictures == 1 && t.nWindows == 1) nWaitFrom = i;
    if (!nClear && t.nState == cStageScene::STATE_CLEAR) nClear = i;
  }
  ASSERT_GT(nWaitFrom, 0u);
  for (size_t i = nWaitFrom; i < nClear; ++i) ASSERT_EQ(h.Trace()[i].nState, cStageScene::STATE_PLAY) << i;
  const size_t nPress = 80 * 8 + 60;  // the script's Z, one record a frame
  EXPECT_LT(nWaitFrom, nPress - 60);
  EXPECT_GE(nClear, nPress);
  EXPECT_EQ(h.Trace()[nClear].nPictures, 0);  // the picture went before the clear
  EXPECT_GT(h.Trace()[nClear].nHp, 0);
  h.Run("60, 1 Z, 30");  // the result, left with Z, then the fade
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
  EXPECT_EQ(g_SaveData.m_vecWorldFlag[3], 1);
  // The picture on show was the ending's: the boss's item shows it, waits in the message, takes
  // it away and clears the stage.
  const cEdItem ending = demo::DemoStage3().m_vecPlacedItem[0];
  std::vector<std::pair<int, int>> vecCmd;  // kind, first parameter
  for (const cEdCmd& cmd : ending.m_vecCmd) vecCmd.emplace_back(cmd.m_nKind, cmd.m_vecParam.at(0));
  EXPECT_EQ(vecCmd, (std::vector<std::pair<int, int>>{{17, demo::PICTURE_ENDING}, {4, 0}, {17, 0}, {2, 0}}));
}

}  // namespace

namespace {

// The demo's map from a new story, walking right along the path: without world flag 1 the gate
// stops the walker on the tile before it; with the flag it walks through and onto stage 2, which
// opens its choice at once.
TEST(MakeDemoPlay, OnTheMapTheGateStopsTheWalkerUntilStageOneIsCleared) {
  for (bool bCleared : {false, true}) {
    SCOPED_TRACE(bCleared);
    qmstage::SceneHarness h;
    const cWorldMapData mapSaved = g_WorldMapData;
    ASSERT_TRUE(g_WorldMapData.Load(g_astrPath[PATH_WORLDMAP]));
    h.SetPixels(true);
    h.StartTitle();
    h.Run("40, 1 Z, 60");  // NEW GAME
    auto* pMap = dynamic_cast<cWorldMapScene*>(GetScene(SCENE_WORLDMAP));
    ASSERT_NE(pMap, nullptr);
    EXPECT_EQ(g_MenuCursor.m_pCur->nCol, demo::MAP_START_X);
    // The first screen is map from edge to edge: no column of cells is one flat colour, as the
    // space outside the map would be.
    for (int c = 0; c < 20; ++c) {
      std::set<uint32_t> setColour;
      for (int y = 0; y < 480; y += 2)
        for (int x = c * 32; x < c * 32 + 32; x += 2) setColour.insert(h.Pixel(x, y));
      EXPECT_GT(setColour.size(), 1u) << "column " << c;
    }
    g_SaveData.m_vecWorldFlag[1] = bCleared ? 1 : 0;
    h.Run("150 R, 10");
    if (bCleared) {
      EXPECT_EQ(pMap->m_nState, 2);  // the stage choice, entered from the tile
      EXPECT_EQ(g_SaveData.m_nMapX, demo::MAP_STAGE2_X);
    } else {
      EXPECT_EQ(pMap->m_nState, 1);  // walking
      EXPECT_EQ(g_MenuCursor.m_pCur->nCol, demo::MAP_GATE_X - 1);
    }
    g_WorldMapData = mapSaved;
  }
}

}  // namespace
