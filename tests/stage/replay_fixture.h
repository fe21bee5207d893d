// What the replay tests share: a small stage (with a character that holds the game), the scene
// harness's dialogs noted and answered, the replay folder's one file, loading a file back and
// comparing records, and temp files of this process's own.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/save_data.h"
#include "data/stage.h"
#include "demo/records.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "stage/harness/scene_harness.h"
#include "stage/harness/stage_builder.h"
#include "stage/holding_stage.h"
#include "stage/replay.h"
#include "stage/replay_keys.h"
#include "stage/stage_scene.h"
#include "test_support.h"

namespace qmstage::replayfix {

namespace fs = std::filesystem;

constexpr int SE_DECIDE = 1, SE_BUZZER = 3;

inline StageBuilder SmallStage() {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

// A message window that holds the game until the confirm button is pressed anew.
inline cEdCmd KeyWaitMessage() { return MessageCmd(0, 0, 1); }

// The small stage, where a character runs the holding command a few frames into play.
inline StageBuilder WaitingStage(const cEdCmd& hold) { return HoldingStage(hold, 1, 10); }

inline cStageScene& Scene() { return *g_lpStageScene; }

inline int Count(const std::vector<int>& v, int n) { return static_cast<int>(std::count(v.begin(), v.end(), n)); }

// The scene harness's main window answers the dialog requests; the requests are noted too, with
// the count of trace records at the time. The player lets go of F1 and F2 while a dialog is up.
struct Dialogs {
  std::vector<std::pair<UINT, WPARAM>> vecAsked;
  std::vector<size_t> vecAtRecord;
  explicit Dialogs(StageHarness& h) {
    std::function<void(UINT, WPARAM)> fnMain = h.m_fnDialog;
    h.m_fnDialog = [this, fnMain, &h](UINT uMsg, WPARAM wParam) {
      vecAsked.emplace_back(uMsg, wParam);
      vecAtRecord.push_back(h.Trace().size());
      fnMain(uMsg, wParam);
      HostSetKey(VK_F1, false);
      HostSetKey(VK_F2, false);
    };
  }
};

// The one replay file in the project's replay folder.
inline fs::path OnlyReplayFile() {
  std::vector<fs::path> v;
  for (const auto& e : fs::directory_iterator("user_data/rpl4")) v.push_back(e.path());
  return v.size() == 1 ? fs::absolute(v[0]) : fs::path();
}

using qmtest::TempFile;

struct LOADED {
  cReplay replay;
  cEdStage stage, stageStart;
  cSaveData status;
  int nResult = 0;
};

inline LOADED LoadReplay(const fs::path& path) {
  LOADED r;
  r.status.SetDefault();
  r.nResult = r.replay.LoadFile(path.string().c_str(), r.stage, r.stageStart, r.status);
  return r;
}

inline void ExpectSameRecord(const cReplay& a, const cReplay& b) {
  EXPECT_EQ(a.m_nSeed, b.m_nSeed);
  EXPECT_EQ(a.m_vecDir, b.m_vecDir);
  EXPECT_EQ(a.m_vecButton, b.m_vecButton);
  EXPECT_EQ(a.m_vecDirRun, b.m_vecDirRun);
  EXPECT_EQ(a.m_vecButtonRun, b.m_vecButtonRun);
}

// Runs single empty frames until the predicate holds, at most nMax of them.
template <class PRED>
bool RunUntil(StageHarness& h, PRED pred, int nMax = 200) {
  for (int i = 0; i < nMax && !pred(); ++i) h.Run("1");
  return pred();
}

// The play frames of one attempt from the first frame that played: frame 0 shows the input read
// by the intro's last frame, which is not recorded.
inline std::vector<TRACE> PlayedFrames(std::vector<TRACE> vec) {
  if (!vec.empty() && vec.front().nFrame == 0) vec.erase(vec.begin());
  return vec;
}

// nFrames frames of script with the confirm button pressed on every other one: a message window
// that holds the game reads the live keys in a replay too, so these close it while the replay plays.
inline std::string ConfirmEveryOtherFrame(int nFrames) {
  std::string s;
  for (int i = 0; i < nFrames; i += 2) s += "1 Z, 1, ";
  return s;
}

inline bool InPlay() { return g_lpStageScene && g_lpStageScene->m_nState == cStageScene::STATE_PLAY; }

// Starts free play of a stage, with the replay folder made and no buzzer wait left.
inline void StartFree(StageHarness& h, const cEdStage& stage) {
  fs::create_directories("user_data/rpl4");
  g_nReplayKeyWait = 0;
  h.Load(stage);
  h.Start(eSTART::FREE);
}

}  // namespace qmstage::replayfix
