// Golden replays: plays of the demo's stages, recorded once by the plain build and kept in
// tests/golden/ with the state hash of every play frame. Every build must replay them to the same
// hashes, frame for frame: the optimised g++ build and the clang sanitizer build alike.
// scripts/record_golden.sh writes them again (after a change that is meant to alter play).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/records.h"
#include "demo/stage2.h"
#include "demo/stage3.h"
#include "stage/demo_runs.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_harness.h"
#include "stage/replay_fixture.h"
#include "stage/stage_scene.h"

using namespace qmstage;
using qmstage::replayfix::ConfirmEveryOtherFrame;
using qmstage::replayfix::PlayedFrames;
using qmstage::replayfix::TempFile;

namespace {

struct GOLDEN {
  const char* szName;  // file names in tests/golden: <name>.rpl and <name>.hash
  cEdStage (*pfnStage)();
  std::string strScript;  // the player's input while recording
  bool bClears;           // the play reaches the stage clear
};

constexpr const char* STAGE2_SCRIPT =
    "30, 50 R, 12 R Z, 50 R, 12 R Z, 50 R, 12 R Z, 50 R, 12 R Z, 40 R, 16 R Z, 20 R, 16 R Z, 20 R, 16 R Z, 30 R, 60";

// Stages 1 and 3: the whole-game script's runs to their clears, after the frames of the intro
// banner. Stage 2's parts: right through the coins and over the walkers to the goal.
const GOLDEN g_aGolden[] = {
    {"demo_stage1", demo::DemoStage, "155, " + std::string(STAGE1_RUN) + ", 60", true},
    {"demo_stage2_part1", demo::DemoStage2Part1, STAGE2_SCRIPT, true},
    {"demo_stage2_part2", demo::DemoStage2Part2, STAGE2_SCRIPT, true},
    {"demo_stage3", demo::DemoStage3, "160, " + std::string(STAGE3_RUN), true},
};

std::filesystem::path GoldenDir() { return std::filesystem::path(QM_SOURCE_DIR) / ".." / "tests" / "golden"; }

bool WriteHashes(const std::filesystem::path& path, const std::vector<TRACE>& vec) {
  std::ofstream f(path, std::ios::trunc);
  for (const TRACE& t : vec) f << t.nFrame << ' ' << std::hex << t.nHash << std::dec << '\n';
  return static_cast<bool>(f);
}

std::vector<std::pair<int, uint64_t>> ReadHashes(const std::filesystem::path& path) {
  std::vector<std::pair<int, uint64_t>> vec;
  std::ifstream f(path);
  int nFrame = 0;
  uint64_t nHash = 0;
  while (f >> nFrame >> std::hex >> nHash >> std::dec) vec.emplace_back(nFrame, nHash);
  return vec;
}

}  // namespace

TEST(GoldenReplay, DemoStagesReplayToTheirRecordedHashes) {
  const bool bWrite = std::getenv("QM_GOLDEN_WRITE") != nullptr;
  for (const GOLDEN& g : g_aGolden) {
    SCOPED_TRACE(g.szName);
    const std::filesystem::path rpl = GoldenDir() / (std::string(g.szName) + ".rpl");
    const std::filesystem::path hash = GoldenDir() / (std::string(g.szName) + ".hash");
    if (bWrite) {
      StageHarness h;
      h.SetFadeTime(1);
      h.Load(g.pfnStage());
      h.Start(eSTART::FREE);
      h.Run(g.strScript);
      std::filesystem::create_directories(GoldenDir());
      ASSERT_TRUE(h.SaveReplay(rpl.string()));
      ASSERT_TRUE(WriteHashes(hash, PlayedFrames(FirstAttempt(h.PlayFrames()))));
    }
    const std::vector<std::pair<int, uint64_t>> vecWant = ReadHashes(hash);
    ASSERT_GT(vecWant.size(), 100u) << "no golden trace in " << hash;
    // The replay is played from a copy: playing may not touch the kept file.
    const std::filesystem::path copy = TempFile(rpl.filename().string());
    std::filesystem::copy_file(rpl, copy, std::filesystem::copy_options::overwrite_existing);
    StageHarness h;
    h.SetFadeTime(1);
    h.Start(eSTART::REPLAY, 0, copy.string());
    h.Run(ConfirmEveryOtherFrame(static_cast<int>(vecWant.size() + 200)));
    const std::vector<TRACE> vecGot = PlayedFrames(FirstAttempt(h.PlayFrames()));
    const bool bCleared = std::any_of(h.Trace().begin(), h.Trace().end(),
                                      [](const TRACE& t) { return t.nState == cStageScene::STATE_CLEAR; });
    EXPECT_EQ(bCleared, g.bClears);
    std::filesystem::remove(copy);
    ASSERT_GE(vecGot.size(), vecWant.size());
    for (size_t i = 0; i < vecWant.size(); ++i) {
      ASSERT_EQ(vecGot[i].nFrame, vecWant[i].first) << "play frame " << i;
      ASSERT_EQ(vecGot[i].nHash, vecWant[i].second) << "the state departs at frame " << vecWant[i].first;
    }
  }
}
