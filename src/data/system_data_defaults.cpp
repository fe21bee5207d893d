// The settings of a project that has not changed them. Whatever an older System data file does
// not contain and its upgrade does not set keeps these values.
#include "data/system_data.h"
#include "host/text/cp932.h"

namespace {

// Turns a status item on with its icon and sets its width and label.
void SetStatusRow(cSysStatusRow& row, int nWidth, const std::string& strLabel) {
  row.m_bShow = 1;
  row.m_bIcon = 1;
  row.m_nWidth = nWidth;
  row.m_strLabel = strLabel;
}

// Resizes the menu to the number of texts and enables each entry with its text in order; an empty
// list empties the menu.
void SetMenu(std::vector<cCmd>& vec, std::initializer_list<const std::string*> texts) {
  vec.resize(texts.size());
  size_t i = 0;
  for (const std::string* p : texts) {
    vec[i].m_bEnable = 1;
    vec[i].m_strText = *p;
    ++i;
  }
}

}  // namespace

void cSystemData::SetDefault() {
  // Reset runs first, and everything set below overrides what it leaves.
  Reset();
  m_nExtraLifeScore = 100;
  m_bPauseStatusPanel = 1;
  m_bFontIcons = 0;
  m_nFontFace = FONT_FACE_DEFAULT;
  m_bRecordReplay = 1;
  m_bTitleModePicture = 1;
  m_bStoryRestoreVars = 1;
  m_bChallengeRestoreVars = 1;
  m_bFreeRestoreVars = 1;
  m_bStoryRetry = 1;
  m_bStoryPauseToMap = 1;
  m_bChallengeRetry = 1;
  m_nColourAnimStep = 16;

  m_vecCarryOn.resize(SYS_CARRY_SWITCHES);
  for (int k = 0; k < SYS_CARRY_SWITCHES; ++k) {
    // Nine of the 25 carry switches start on: 0, 1, 13, 14, 16, 17, 19, 20 and 21.
    bool bOn = k == 0 || k == 1 || k == 13 || k == 14 || k == 16 || k == 17 || k == 19 || k == 20 || k == 21;
    m_vecCarryOn[static_cast<size_t>(k)] = bOn ? 1 : 0;
  }
  m_vecCarryLoseOnMiss.resize(SYS_CARRY_SWITCHES);
  for (int k = 0; k < SYS_CARRY_SWITCHES; ++k)
    m_vecCarryLoseOnMiss[static_cast<size_t>(k)] = (k == 11 || k == 12) ? 1 : 0;

  m_vecStatusRow.resize(SYS_STATUS_ROWS);
  // The widths are four for the game score, three for the stage score, none for the two gauges and
  // two for lives.
  SetStatusRow(m_vecStatusRow[0], 4, SJ("スコア"));
  SetStatusRow(m_vecStatusRow[1], 3, SJ("スコア"));
  SetStatusRow(m_vecStatusRow[2], 0, "HP");
  SetStatusRow(m_vecStatusRow[3], 0, "SP");
  SetStatusRow(m_vecStatusRow[4], 2, SJ("人"));

  m_vecRankSetting.resize(SYS_CATEGORIES);
  for (int c = 0; c < SYS_CATEGORIES; ++c) {
    cSysFlagRow& row = m_vecRankSetting[static_cast<size_t>(c)];
    // Categories 0 to 2 are ranked with all five genres, while category 3 starts unranked with no
    // genres.
    uint8_t b = c < 3 ? 1 : 0;
    row.m_bRanking = b;
    row.m_vecGenre.assign(SYS_RANK_GENRES, b);
  }

  // Each list gets exactly the length its SYS_ constant gives: 7 title, 4 map and 6 option
  // entries, 4 mode texts and, below, 29 texts.
  SetMenu(m_vecTitleMenu, {&SJ("はじめから"), &SJ("つづきから"), &SJ("チャレンジ"), &SJ("フリー"), &SJ("リプレイ"),
                           &SJ("オプション"), &SJ("しゅうりょう")});
  SetMenu(m_vecMapMenu, {&SJ("セーブ"), &SJ("オートセーブ"), &SJ("もどる"), &SJ("タイトルへ")});
  // SetMenu takes addresses, so the empty sixth option needs a named string; that entry is still
  // enabled.
  static const std::string s_strEmpty;
  SetMenu(m_vecOptionMenu, {&SJ("BGM"), &SJ("SE"), &SJ("ランキング登録"), &SJ("ランキング登録名"), &SJ("もどる"),
                            &s_strEmpty});

  m_vecRankModeText = {SJ("手動登録（登録名入力）"), SJ("手動登録（登録名固定）"), SJ("自動登録（登録名入力）"),
                       SJ("自動登録（登録名固定）")};

  m_bStoryKeepLives = 1;
  m_bStoryMissPrompt = 1;
  m_bMapShowLives = 1;
  m_nStageCount = 40;
  m_bAllStagesOpen = 1;

  // Start lives per category are 5, 5, 5 and 99, with unlimited lives on for all four.
  m_vecStartLives = {5, 5, 5, 99};
  m_vecUnlimitedLives = {1, 1, 1, 1};

  m_bMapShowScore = 1;
  m_bMenuShowTotal = 1;
  m_bSelectShowBest = 1;
  m_bSelectShowTotal = 1;

  m_vecText = {SJ("ワールド"),
               SJ("ステージ"),
               SJ("スコア"),
               SJ("ハイスコア"),
               SJ("トータルスコア"),
               SJ("スコア"),
               SJ("残り時間"),
               SJ("クリア時間"),
               SJ("残りHP"),
               SJ("残りSP"),
               SJ("ステージに挑む"),
               SJ("やっぱりやめる"),
               SJ("セーブする"),
               SJ("やっぱりやめる"),
               SJ("オートセーブＯＮ"),
               SJ("オートセーブＯＦＦ"),
               SJ("保存先が不明です！一度は「セーブ」して下さい！"),
               SJ("タイトルへ戻る"),
               SJ("やっぱりやめる"),
               SJ("しゅうりょう"),
               SJ("つづける"),
               SJ("リトライ"),
               SJ("マップへ戻る"),
               SJ("リトライ"),
               SJ("マップへ戻る"),
               SJ("Vキーでジャンルの切り替え"),
               SJ("スペースキーでタイトルへ戻る"),
               SJ("スペースキーで終了"),
               SJ("F3キーでランキングへ登録")};

  // Sound names start empty, and each of the four screens gets music 0 with looping on.
  m_vecSysSound.assign(SYS_SOUNDS, std::string());
  m_vecSysBgm.assign(SYS_SCREENS, 0);
  m_vecSysBgmLoop.assign(SYS_SCREENS, 1);

  // Ten System.ini keys with their defaults; FreeStage alone is a text key, and it starts empty.
  m_vecIniKey.resize(SYS_INI_KEYS);
  m_vecIniKey[0].Set("Direct3D", 2);
  m_vecIniKey[1].Set("WindowMode", 0);
  m_vecIniKey[2].Set("Bpp", 0);
  m_vecIniKey[3].Set("VSync", 2);
  m_vecIniKey[4].Set("D3D_FontCache", 0);
  m_vecIniKey[5].Set("DD_FontCache", 1);
  m_vecIniKey[6].Set("DD_VideoStretch", 0);
  m_vecIniKey[7].Set("ShowFps", 1);
  m_vecIniKey[8].SetText("FreeStage", "");
  m_vecIniKey[9].Set("English", 0);

  m_nD3DDepth = 0;
  m_nDDDepth = 2;
}
