// Damaged copies of every replay and stage file of the demo, chosen on the title through REPLAY and
// FREE PLAY: the game stays up. A copy that cannot be played brings a box saying which file and
// why, the same in the report log, and the title's menu again; a copy that still reads whole plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/record.h"
#include "demo/demo_project.h"
#include "frontend/title_scene.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"
#include "program/scene_manager.h"
#include "stage/harness/scene_harness.h"
#include "test_support.h"

using namespace qmstage;
namespace fs = std::filesystem;

namespace {

struct DAMAGE {
  const char* szWhat;
  std::function<std::string(std::string)> fnApply;
  const char* szWhy;  // the reason every such copy is refused with; null when it may still play
};

std::string Garble(std::string s, size_t nAt, uint32_t nSeed) {
  std::mt19937 rng(nSeed);
  for (size_t i = nAt; i < nAt + 300 && i < s.size(); ++i) s[i] = static_cast<char>(rng());
  return s;
}

std::string WindowsToSlashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string Newer(std::string s) {
  const uint32_t n = DATA_VERSION + 1;
  s.replace(0, 4, reinterpret_cast<const char*>(&n), 4);
  return s;
}

// The damages of a file kind, with what the refusal of each says (null: the copy may still play).
std::vector<DAMAGE> Damages(const char* szEmpty, const char* szCut, const char* szGarbledEnd) {
  return {
      {"empty", [](std::string) { return std::string(); }, szEmpty},
      {"cut to its version", [](std::string s) { return s.substr(0, 4); }, szCut},
      {"cut at a third", [](std::string s) { return s.substr(0, s.size() / 3); }, szCut},
      {"cut in half", [](std::string s) { return s.substr(0, s.size() / 2); }, szCut},
      {"one byte short", [](std::string s) { return s.substr(0, s.size() - 1); }, szCut},
      {"300 bytes garbled after the header", [](std::string s) { return Garble(s, 8, 1); }, nullptr},
      {"300 bytes garbled at a quarter", [](std::string s) { return Garble(s, s.size() / 4, 2); }, nullptr},
      {"300 bytes garbled in the middle", [](std::string s) { return Garble(s, s.size() / 2, 3); }, nullptr},
      {"300 bytes garbled at the end", [](std::string s) { return Garble(s, s.size() - 300, 4); }, szGarbledEnd},
      {"a newer version", Newer, "ソフトより上位のバージョンのファイルは使用できません。"},
  };
}

// The files of one kind chosen through one title mode.
struct KIND {
  int nMode;                         // the title mode that opens the file browser
  const char* szFolder;              // where the browser starts (native)
  const char* szExt;                 // the extension the browser lists
  std::vector<std::string> vecFile;  // native paths of the whole files
  std::vector<DAMAGE> vecDamage;
};

constexpr const char* NO_HERO = "主人公が配置されていないのでプレイできません！";

std::vector<std::string> GoldenReplays() {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(fs::path(QM_SOURCE_DIR) / ".." / "tests" / "golden"))
    if (e.path().extension() == ".rpl") v.push_back(e.path().string());
  std::sort(v.begin(), v.end());
  return v;
}

// Chooses each damaged copy of each file on the title and checks what follows; the title is
// started again after a copy that played. No copy closes the game.
void ChooseEveryDamagedCopy(const KIND& k) {
  SceneHarness h;
  fs::create_directories(k.szFolder);
  h.StartTitle(k.nMode);
  h.Run("11");
  ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
  int nCopy = 0, nRefused = 0;
  for (const std::string& strFile : k.vecFile) {
    const std::string strWhole = qmtest::ReadAll(strFile);
    ASSERT_GT(strWhole.size(), 600u) << strFile;
    for (const DAMAGE& d : k.vecDamage) {
      SCOPED_TRACE(strFile + ": " + d.szWhat);
      const std::string strName = "damaged" + std::to_string(++nCopy) + "." + k.szExt;
      qmtest::WriteAll(fs::path(k.szFolder) / strName, d.fnApply(strWhole));
      InvalidatePathCache();
      const size_t nBoxes = h.Boxes().size();
      h.Run("type " + strName + ", 1 Z, 3");
      if (h.Boxes().size() > nBoxes) {
        ++nRefused;
        // A stage file newer than the program is named as such, then its load fails in a box of its own.
        const bool bTwo = std::string(d.szWhat) == "a newer version" && std::string(k.szExt).starts_with("stg4");
        ASSERT_EQ(h.Boxes().size(), nBoxes + (bTwo ? 2 : 1));
        if (d.szWhy) EXPECT_NE(h.Boxes()[nBoxes].find(d.szWhy), std::string::npos) << h.Boxes()[nBoxes];
        for (size_t i = nBoxes; i < h.Boxes().size(); ++i) {
          const std::string& strBox = h.Boxes()[i];
          if (strBox != NO_HERO) EXPECT_NE(strBox.find(strName), std::string::npos) << strBox;
          EXPECT_NE(qmtest::ReportText().find(Utf8ToCp932(strBox.substr(0, strBox.find('\n')))), std::string::npos);
        }
        EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
        EXPECT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
      } else {
        EXPECT_EQ(d.szWhy, nullptr) << "a copy that must be refused was taken";
        h.Run("150");
        EXPECT_EQ(g_SceneManager.m_nScene, SCENE_STAGE);
        h.StartTitle(k.nMode);
        h.Run("11");
      }
      ASSERT_EQ(h.Closes(), 0);
    }
  }
  EXPECT_GE(nRefused, nCopy / 2);
}

}  // namespace

TEST(DamagedFiles, EveryDemoReplayDamagedIsRefusedWithItsReasonOrPlays) {
  const char* szCut = "ファイルが途中で切れているか、壊れています。";
  KIND k{TITLE_REPLAY, "user_data/rpl4", "rpl4_807", GoldenReplays(), Damages(szCut, szCut, nullptr)};
  ASSERT_EQ(k.vecFile.size(), 4u);
  ChooseEveryDamagedCopy(k);
}

TEST(DamagedFiles, EveryDemoStageDamagedIsRefusedWithItsReasonOrPlays) {
  // The project's own stage files, in the harness's demo folder.
  std::vector<std::string> vecStage;
  for (const auto& [strPath, stage] : demo::DemoStageFiles()) vecStage.push_back(WindowsToSlashes(strPath));
  KIND k{TITLE_FREE, "data/stg4", "stg4_807", vecStage,
         Damages("の読み込みに失敗しました！", "が破損しています！", "が破損しています！")};
  ChooseEveryDamagedCopy(k);
}
